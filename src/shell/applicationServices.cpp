/*
 * Keeps the one pointer to the application, without owning it, between setApplication and
 * theApplication.
 */
#include "shell/applicationServices.h"

namespace {

applicationServices* theServices = nullptr;

} // namespace

applicationServices* theApplication() { return theServices; }

void setApplication(applicationServices* application) { theServices = application; }
