#pragma once

#include "registers/gsourceType.h"

#include <memory>
#include <span>

class CSourcePane;
class gregisterSource;
struct registerSourceKind;

// The source panes by kind: one row per kind in sourcePaneFactory.cpp, keyed
// by the kind's code as the model's row is.

// A kind's page-creation function: the kind's pane holding a copy of the
// source's settings, or the empty pane for a null source. The source is
// one of the kind's classes.
using sourcePaneMaker = std::unique_ptr<CSourcePane> (*)(const gregisterSource* source);

struct sourcePaneKind {
    gsourceType::kind code;
    sourcePaneMaker make;
};

// An empty pane of the kind for a register of the class; null for a kind the
// class does not take.
std::unique_ptr<CSourcePane> createSourcePane(int classCode, gsourceType::kind kind);
// The pane of a register's source, holding its settings (the source's
// createPane).
std::unique_ptr<CSourcePane> createSourcePaneFor(const gregisterSource& source);

// Checks at start-up, after the model's kinds are installed, that every kind
// has exactly one pane and every pane a kind; throws gfault otherwise.
void checkSourcePanes();
// The same check of any two tables.
void checkSourcePanes(std::span<const registerSourceKind> kinds, std::span<const sourcePaneKind> panes);
