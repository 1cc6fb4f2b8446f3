#pragma once

// The user texts by numeric id (gstr::loadString, gstr::format by id) live in
// the string table, a layer above this one: it installs its lookup here
// before main runs. Until then, or without one, no id has a text.
using textLookup = const char* (*)(int id);
void installTextLookup(textLookup lookup);
// The text with that id as the table holds it, null where none: asks for
// no memory.
const char* lookedUpText(int id) noexcept;
