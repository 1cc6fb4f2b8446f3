#pragma once

#include "foundation/gstr.h"
#include "platform/commandTarget.h"

class CMultiDocTemplate;

// What the parts of the editor may ask of the application: its two document
// kinds, its commands (last in the command route) and its help files. The
// application implements it.
class applicationServices {
public:
    virtual CMultiDocTemplate& screenTemplate() const = 0;
    virtual CMultiDocTemplate& sclTemplate() const = 0;
    virtual commandMap& commands() = 0;
    virtual const gstr& mainHelpPath() const = 0;
    virtual const gstr& sclHelpPath() const = 0;

protected:
    applicationServices() = default;
    ~applicationServices() = default;
    applicationServices(const applicationServices&) = delete;
    applicationServices& operator=(const applicationServices&) = delete;
};

// The one application, null while there is none. The application sets
// itself when it is made and clears itself when it goes.
applicationServices* theApplication();
void setApplication(applicationServices* application);
