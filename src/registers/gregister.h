#pragma once

#include "foundation/garray.h"
#include "registers/gsourceType.h"
#include "scl/gprocessorCall.h"
#include "store/gtitledObject.h"
#include "store/gusedByList.h"

#include <cstdint>
#include <memory>

class ganalogSupplement;
class gbistateSupplement;
class gdigitalSupplement;
class gregisterSet;
class gregisterSupplement;
class gstringSupplement;
struct gregisterBatchOptions;
template <class E>
class jhashTypedDatabaseTable;

// A register: one monitored value of the station, of one of four classes
// (object types BISTATE_REG, DIGITAL_REG, ANALOG_REG, STRING_REG, all kept
// in the station's one register table), with its alarm level, log strings,
// automatic controls and operator flags. What belongs to the class lives in
// the supplement the register owns, made when the class is set. A
// placeholder made by a reference has no class until a definition or a user
// that needs a class gives it one.
//
// Flags are -1 while not given, then 0 or 1; loading turns those not given
// into their defaults (auto and manual masking keep -1, which means on).
//
// A station holds a million registers, most of them without log strings,
// automatic controls or users: those parts are made when a register
// first gets them, and the flags share one word.
class gregister : public gtitledObject {
public:
    enum : int32_t { levelNotSet = 0, levelNone = 1, levelStatus = 2, levelAlarm = 3, levelLatchingAlarm = 4 };
    // The log strings, in file order.
    enum logString : int { onLog, offLog, acknowledgeLog, maskLog, unmaskLog, logStringCount };
    // The automatic controls, in file order.
    enum control : int { onControl, offControl, acknowledgeControl, maskControl, unmaskControl, valueControl,
                         controlCount };

    gregister();
    // The duplicate: tag, title, class, every field, the controls that run a
    // program (listed as users of their programs) and a clone of the
    // supplement; its own empty list of users.
    gregister(const gregister& other);
    gregister& operator=(const gregister&) = delete;
    ~gregister() override;

    // The object type of a definition sets the class (setClass).
    void setObjectType(const gobjectType& type) override;
    // Sets the class by making its supplement, once: a class already set
    // stays.
    void setClass(const gobjectType& type);
    // The class: null while no class is set.
    const gobjectType* getObjectType() const override;
    // 1 bistate, 2 digital, 3 analog, 4 string, 0 none.
    static int classCode(const gregister& reg);
    // The object type of a class code 1 to 4.
    static const gobjectType& typeOfClass(int classCode);

    // The supplement of the getter's class, made (and the class set) when
    // the register has no class yet; null for a register of another class.
    gbistateSupplement* getBistateSupplement();
    gdigitalSupplement* getDigitalSupplement();
    ganalogSupplement* getAnalogSupplement();
    gstringSupplement* getStringSupplement();
    // Null while no class is set.
    gregisterSupplement* getSupplement() const noexcept { return supplement_.get(); }

    // The alarm level: 0 not set, 1 NONE, 2 STATUS, 3 ALARM, 4 LATCHING ALARM.
    static int getLevel(const gregister& reg) { return reg.getLevel(); }
    int32_t getLevel() const noexcept { return static_cast<int32_t>(bits_ & levelMask); }
    void setLevel(int32_t level) noexcept { bits_ = (bits_ & ~levelMask) | (static_cast<uint32_t>(level) & levelMask); }
    // 1 FILE ONLY, 0 normal.
    int32_t getLogMode() const noexcept { return getFlag(logModeFlag); }
    void setLogMode(int32_t mode) noexcept { setFlag(logModeFlag, mode); }
    // 1: the value is not sent over the network.
    int32_t getLocal() const noexcept { return getFlag(localFlag); }
    void setLocal(int32_t flag) noexcept { setFlag(localFlag, flag); }
    int32_t getNewLogStrings() const noexcept { return getFlag(newLogStringsFlag); }
    void setNewLogStrings(int32_t flag) noexcept { setFlag(newLogStringsFlag, flag); }
    // 1: the operator may change the title (SET_TITLE).
    int32_t getUserDefinable() const noexcept { return getFlag(userDefinableFlag); }
    void setUserDefinable(int32_t flag) noexcept { setFlag(userDefinableFlag, flag); }
    int32_t getAskToMask() const noexcept { return getFlag(askToMaskFlag); }
    void setAskToMask(int32_t flag) noexcept { setFlag(askToMaskFlag, flag); }
    int32_t getConfigureLogStrings() const noexcept { return getFlag(configureLogStringsFlag); }
    void setConfigureLogStrings(int32_t flag) noexcept { setFlag(configureLogStringsFlag, flag); }
    int32_t getAutoMask() const noexcept { return getFlag(autoMaskFlag); }
    void setAutoMask(int32_t flag) noexcept { setFlag(autoMaskFlag, flag); }
    int32_t getManualMask() const noexcept { return getFlag(manualMaskFlag); }
    void setManualMask(int32_t flag) noexcept { setFlag(manualMaskFlag, flag); }
    int32_t getHidden() const noexcept { return getFlag(hiddenFlag); }
    void setHidden(int32_t flag) noexcept { setFlag(hiddenFlag, flag); }

    // Whether the register's lines were read to their END: the parts of its
    // supplement that were not given then hold their defaults.
    bool isLoaded() const noexcept { return (bits_ & loadedBit) != 0; }

    // Not set: the run-time program's default text; set and empty: no log
    // entry; otherwise the custom text, each '%' standing for the name.
    const gstr& getLogString(logString which) const noexcept;
    // Takes over the text (which is left not set); a text not set makes the
    // log string not set.
    void setLogString(logString which, gstr& text);

    // A call without a program when the control is not set.
    const gprocessorCall& getControl(control which) const noexcept;
    const gprocessorCall& getValueControl() const noexcept { return getControl(valueControl); }
    // Copies the call and lists the register among its program's users (or
    // drops the old program's listing when the call has none).
    void setControl(control which, const gprocessorCall& call);

    // The source's kind, none without a source.
    gsourceType::kind sourceTypeCode() const;
    // Copy Register Sources from another register (nothing from itself).
    void copySourceFrom(const gregister& other);
    // The registers are about to be deleted; a source they leave useless is
    // dropped.
    void dropSourceIfEmptied(const gregisterSet& registers);
    // The Modify/Duplicate Registers find and replace in the title, the log
    // strings, the controls' programs and arguments, and the supplement;
    // lines about programs that do not exist go to log. The number of
    // replacements.
    int replaceText(const gregisterBatchOptions& options, gstr& log,
                    jhashTypedDatabaseTable<gregister>* newRegisters);

    // "The register <title>": how the objects that the register refers to
    // name it among their users.
    void describeReferrer(gstr& text) const;
    // The objects that refer to the register; the list is made by the first
    // of them, so a look that adds nothing goes through the const form.
    gusedByList& usedBy();
    const gusedByList& usedBy() const noexcept;
    gregister* clone() const { return new gregister(*this); }

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    void afterLoad() override;
    bool isComplete() const override;

private:
    struct controlSet;
    struct rareParts;
    struct usedByPart;

    // The tri-state flags, two bits each above the level's three.
    enum flag : int { logModeFlag, localFlag, newLogStringsFlag, userDefinableFlag, askToMaskFlag,
                      configureLogStringsFlag, autoMaskFlag, manualMaskFlag, hiddenFlag };
    static constexpr uint32_t levelMask = 7;
    static constexpr int levelBits = 3;
    static constexpr uint32_t loadedBit = uint32_t{1} << 31;

    // -1, 0 or 1, kept as the value plus one: a new register's zero bits
    // read -1.
    int32_t getFlag(flag which) const noexcept
    {
        return static_cast<int32_t>((bits_ >> (levelBits + 2 * which)) & 3) - 1;
    }
    // Any value above 1 is kept as 1 and below -1 as -1: a flag is only
    // ever read as given or not, and as positive or zero.
    void setFlag(flag which, int32_t value) noexcept;

    template <class S>
    S* supplementOfClass(int classCode);
    rareParts& rare();
    controlSet& controls();
    gloadStatus loadLevel(const gstr& value);
    gloadStatus loadFlag(flag which, const gstr& value, int trueToken, int falseToken);
    gloadStatus loadLogString(logString which, const gstr& value);
    gloadStatus loadControl(control which, const gstr& value, bool tagAllowed);
    void writeFlags(CObjectFile& file, int indent) const;

    uint32_t bits_ = 0;
    // Made with the class, which it answers.
    std::unique_ptr<gregisterSupplement> supplement_;
    // The log strings and the automatic controls, made with the first of
    // them.
    std::unique_ptr<rareParts> rare_;
    // Last, so that it goes first: the links still in it leave it before
    // the supplement and the controls unlink their own.
    std::unique_ptr<usedByPart> usedBy_;
};
