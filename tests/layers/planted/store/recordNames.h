/*
 * Declares recordName, reached from other folders through their own headers.
 */
#pragma once

const char* recordName(int kind);
