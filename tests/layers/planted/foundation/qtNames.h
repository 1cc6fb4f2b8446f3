#pragma once

// A model header with a Qt include, included by no model file.
#include <QString>

inline QString kindName() { return QStringLiteral("kind"); }
