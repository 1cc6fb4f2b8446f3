#pragma once

// The kinds of register sources by type code (0 no source, 1 to 29), the
// keyword that follows SOURCE in a station file for each, and which kinds
// each register class (1 bistate, 2 digital, 3 analog, 4 string) accepts.
// One keyword names different kinds in different classes: "G2 PARAMETER"
// is parameterBistate, parameterDigital, parameterAnalog or parameterString
// by class. The codes are those of the station's run-time program. The rest
// of each kind is its row (registers/sources/sourceKindTable.cpp), and the
// functions below answer from the installed rows (registerSourceKinds.h,
// which also lists the kinds of each register class).
namespace gsourceType {
enum kind : int {
    none = 0,
    parameterBistate = 1,
    parameterDigital = 2,
    parameterAnalog = 3,
    parameterString = 4,
    legacyParameter = 5,
    remoteRegister = 6,
    summary = 7,
    grandSummary = 8,
    remoteStationAlarm = 9,
    ping = 10,
    dataObjectBistate = 11,
    dataObjectBitMask = 12,
    dataObjectDigital = 13,
    dataObjectThresholds = 14,
    dataObjectBitCollection = 15,
    dataObjectAnalog = 16,
    dataObjectString = 17,
    dataObjectFilter = 18,
    timeout = 19,
    legacyBitMask = 20,
    legacySearchString = 21,
    legacyDirect = 22,
    legacyThresholds = 23,
    legacyStrings = 24,
    legacyBitCollection = 25,
    legacyLevel = 26,
    legacyLiteral = 27,
    legacyFilter = 28,
    legacyProcessor = 29,
};
} // namespace gsourceType

// The keyword token after SOURCE for a kind; throws gfault for no source or
// a code no kind has.
int sourceTypeKeyword(gsourceType::kind kind);
// The kind that the keyword gives in the register class, or none when the
// class does not accept it.
gsourceType::kind sourceTypeOfKeyword(int classCode, int keywordToken);
// Whether a register of the class may hold a source of the kind.
bool classAcceptsSourceType(int classCode, gsourceType::kind kind);
// The string id of the kind's display name ("Parameter source", ...); none
// gives "<No source>"; 0 for a code no kind has.
int sourceTypeNameId(gsourceType::kind kind);
// Whether the register dialog offers the kind only while the station holds a
// legacy parameter, or a legacy device driver.
bool sourceTypeNeedsLegacyParameter(gsourceType::kind kind);
bool sourceTypeNeedsLegacyDriver(gsourceType::kind kind);
