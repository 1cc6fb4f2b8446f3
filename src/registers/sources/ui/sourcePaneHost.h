#pragma once

#include <cstdint>

class CDialog;
class gregister;

// What a source pane asks of the register dialog it sits in. The register
// dialog implements it, so that the panes need not know the register
// windows, which are built on top of them.
class sourcePaneHost {
public:
    // The window the pane becomes a child of.
    virtual CDialog& hostDialog() = 0;
    // The register made or edited, once OK has succeeded.
    virtual gregister* targetRegister() const = 0;
    // The dialog's height follows the pane's.
    virtual void fitToSourcePane() = 0;
    // A pane that knows the source's element count tells it here.
    virtual void showElementCount(int32_t count) = 0;

protected:
    virtual ~sourcePaneHost() = default;
};
