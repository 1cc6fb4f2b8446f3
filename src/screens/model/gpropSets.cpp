/*
 * Defaults, clears and merges the property sets, one for each kind of screen object, field by
 * field. A merge copies a field only when the source holds a value, so a set can carry a single
 * change. References outlive a station change as tags: detaching stores the tag and empties the
 * reference, and reattaching looks the tag up in the station tables. Detaching must therefore run
 * while the old objects exist, and reattaching once the new ones are loaded. The pick functions
 * choose an existing look for a newly enabled state and report through a mode how much of it to
 * copy.
 */
#include "screens/model/gpropSets.h"

#include "registers/ganalogSupplement.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregister.h"
#include "registers/gstringSupplement.h"
#include "registers/registerTables.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"

namespace {

// An unset or mixed source leaves the target alone, so taking a value never erases one.
template <class T>
void takeValue(T& to, const T& from)
{
    if (from.hasValue())
        to = from;
}

void takeText(gtriStateString& to, const gtriStateString& from)
{
    if (from.hasValue())
        to.set(from.getValue());
}

void takeDouble(gtriStateDouble& to, const gtriStateDouble& from)
{
    if (from.hasValue())
        to.set(from.value());
}

// The register a reference belongs to: the register itself or the owner of
// a class part.
const gregister* ownerOf(const gregister* reg) { return reg; }
// The part can be null here, because keepTag passes on the null that referredObject gives for an
// empty reference.
const gregister* ownerOf(const gregisterSupplement* part) { return part ? &part->getRegister() : nullptr; }

// Reads the tag from the register itself, so the register must still exist. An unset, mixed or
// null reference clears the kept tag, which keeps a tag from an earlier detach from being
// reattached. The reference ends as null in every case, so an unset or mixed one does not come
// back as such.
template <class T>
void keepTag(gtriRef<T>& ref, gstr& kept)
{
    const gregister* owner = ownerOf(referredObject(ref));
    if (owner)
        kept.assign(owner->getTag());
    else
        kept.clear();
    ref.set(nullptr);
}

// Compares owning registers, so deleting a register also drops references to its digital, analog
// or string part. For such a part the call must come before the part is destroyed, since its owner
// is read from it.
template <class T>
void forget(gtriRef<T>& ref, const gregister* deleted)
{
    if (refersToObject(ref) && ownerOf(referredObject(ref)) == deleted)
        ref.set(nullptr);
}

// An empty tag means that no register was kept, so the table is not searched for it.
gregister* findRegister(const gstr& tag) { return tag.isEmpty() ? nullptr : station::registers().find(tag); }

// A register found by the kept tag, or none when the tag names none.
void reattachWhole(gtriRef<gregister>& ref, const gstr& kept)
{
    // After a detach the reference is already null, and an empty tag leaves it so.
    if (kept.isEmpty())
        return;
    ref.set(findRegister(kept));
}

// A class part of the register found by the kept tag (the class being set
// when the register had none); a tag that names no register leaves the
// reference as it is.
template <class P, class F>
void reattachPart(gtriRef<P>& ref, const gstr& kept, F part)
{
    // A detach has left null here, so when the tag is not found the reference stays empty instead
    // of pointing into the closed station.
    if (gregister* reg = findRegister(kept))
        ref.set(part(*reg));
}

// These three are handed to reattachPart as its last argument, so that one template serves every
// part type.
gdigitalSupplement* digitalPart(gregister& reg) { return reg.getDigitalSupplement(); }
ganalogSupplement* analogPart(gregister& reg) { return reg.getAnalogSupplement(); }
gstringSupplement* stringPart(gregister& reg) { return reg.getStringSupplement(); }

} // namespace

void gpropStatic::setDefault()
{
    values.setStateDefault(gstate::plain);
    // Comes after the state defaults, so the text ends empty whatever they put there.
    values.text.setEmpty();
}

void gprop3dRect::merge(const gprop3dRect& other) { takeValue(type, other.type); }

// Bistate.

void gpropBistate::setDefault()
{
    // Null is a value here, unlike the unset state that clear() leaves: merging these defaults
    // into another set replaces its register with none.
    reg.set(nullptr);
    // The array index is also the state id, so each slot gets the defaults of its own state.
    for (int i = 0; i < 5; ++i)
        states[i].setStateDefault(i);
}

void gpropBistate::clear()
{
    reg.reset();
    for (gstateAppearance& state : states)
        state.clear();
}

void gpropBistate::merge(const gpropBistate& other)
{
    takeValue(reg, other.reg);
    for (int i = 0; i < 5; ++i)
        states[i].merge(other.states[i], gmergeMode::everything);
}

// Needs a register and at least one state switched on. A mixed enable flag does not count, as only
// isTrue() is asked.
bool gpropBistate::isComplete() const
{
    if (!refersToObject(reg))
        return false;
    for (const gstateAppearance& state : states) {
        if (state.enable.isTrue())
            return true;
    }
    return false;
}

void gpropBistate::detachRegister() { keepTag(reg, keptTag); }
void gpropBistate::reattachRegister() { reattachWhole(reg, keptTag); }
void gpropBistate::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

void gpropBistate::resolveImages()
{
    for (gstateAppearance& state : states)
        state.resolveImage();
}

// Multistate.

void gpropMultistate::setDefault()
{
    reg.set(nullptr);
    for (int i = 0; i < 3; ++i)
        states[i].setStateDefault(i);
    // The defaults have no numbered states, so isComplete() stays false until one is enabled, even
    // with a register chosen.
    numbered.clear();
    gathered = 1;
}

void gpropMultistate::clear()
{
    reg.reset();
    for (gstateAppearance& state : states)
        state.clear();
    numbered.clear();
    gathered = 0;
}

void gpropMultistate::merge(const gpropMultistate& other)
{
    takeValue(reg, other.reg);
    for (int i = 0; i < 3; ++i)
        states[i].merge(other.states[i], gmergeMode::everything);
    for (const auto& [number, state] : other.numbered) {
        // A record that is plainly off is skipped, so it neither makes a slot here nor switches
        // off an existing one. If the other set has 5 on and 7 off, only 5 is made and merged.
        // Passing false leaves the enable flag to the merge.
        if (state->enable.isTrue() || state->enable.isMixed())
            ensureState(number, false).merge(*state, gmergeMode::everything);
    }
}

// Only numbered states count. The three fixed states, even when enabled, do not make the set
// complete, unlike the states of gpropBistate.
bool gpropMultistate::isComplete() const
{
    if (!refersToObject(reg))
        return false;
    for (const auto& entry : numbered) {
        if (entry.second->enable.isTrue())
            return true;
    }
    return false;
}

void gpropMultistate::detachRegister() { keepTag(reg, keptTag); }

void gpropMultistate::reattachRegister()
{
    // Does not depend on the kept tag: the screens add their numbers even when no register is
    // found afterwards.
    addScreenStates();
    reattachPart(reg, keptTag, digitalPart);
}

void gpropMultistate::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

void gpropMultistate::resolveImages()
{
    for (gstateAppearance& state : states)
        state.resolveImage();
    for (auto& entry : numbered)
        entry.second->resolveImage();
}

// The set owns the record. The returned reference holds until clear() or setDefault() empties the
// map.
gstateAppearance& gpropMultistate::ensureState(uint32_t number, bool enable)
{
    // An unseen number gets a null slot here, which must be filled before returning, because the
    // loops over the numbered records use each pointer without testing it.
    std::unique_ptr<gstateAppearance>& slot = numbered[number];
    if (!slot) {
        slot = std::make_unique<gstateAppearance>();
        slot->setStateDefault(gstate::numbered);
    }
    // With enable false the flag of an existing record stays as it is; nothing here switches a
    // state off.
    if (enable)
        slot->enable.set(1);
    return *slot;
}

// Unlike ensureState() this adds nothing for a missing number, so the caller has to handle null.
gstateAppearance* gpropMultistate::findState(uint32_t number) const
{
    auto it = numbered.find(number);
    return it == numbered.end() ? nullptr : it->second.get();
}

// The old names go first, so with neither a register nor a screen the list ends empty.
void gpropMultistate::collectStateNames(fscreen* screen)
{
    stateNames.clear();
    if (gdigitalSupplement* part = referredObject(reg)) {
        part->getValueNames(stateNames);
        return;
    }
    if (screen)
        screen->collectSelectionStateNames(stateNames);
}

void gpropMultistate::addScreenStates()
{
    jhashTypedIterator<fscreen> it(station::screens());
    fscreen* screen = nullptr;
    while (it.get(screen))
        screen->addStateNumbers(*this);
}

// Masked and error try each other first, then the numbered records, then blink. Blink tries the
// numbered records, then masked, then error. A numbered state tries the other numbers, then blink,
// then masked, then error. The mode means something only when the result is not null: without a
// source it may be untouched or hold the mode of the last attempt.
const gstateAppearance* gpropMultistate::pickState(int state, uint32_t number, int& mode) const
{
    // The map runs in ascending order, so the lowest qualifying number wins. Skipping keeps a
    // state from being its own source: for number 5 with 3, 5 and 8 qualifying the result is 3,
    // and with only 5 it is null.
    auto firstNumbered = [this](bool skip, uint32_t skipped) -> const gstateAppearance* {
        for (const auto& [n, record] : numbered) {
            if ((!skip || n != skipped) && qualifiesAsSource(*record))
                return record.get();
        }
        return nullptr;
    };
    if (state == gstate::masked || state == gstate::error) {
        const gstateAppearance& other = states[state == gstate::masked ? gstate::error : gstate::masked];
        if (qualifiesAsSource(other)) {
            mode = gmergeMode::noColours;
            return &other;
        }
        mode = gmergeMode::shapeOnly;
        if (const gstateAppearance* record = firstNumbered(false, 0))
            return record;
        return qualifiesAsSource(states[gstate::blink]) ? &states[gstate::blink] : nullptr;
    }
    if (state != gstate::blink && state != gstate::numbered)
        return nullptr;
    // Blink has no number of its own, so it skips none of the records.
    if (const gstateAppearance* record = firstNumbered(state == gstate::numbered, number)) {
        mode = state == gstate::blink ? 1 : 2;
        return record;
    }
    // Open to numbered states only, since for blink this record would be the very one that needs a
    // look.
    if (state == gstate::numbered && qualifiesAsSource(states[gstate::blink])) {
        mode = gmergeMode::noColours;
        return &states[gstate::blink];
    }
    mode = gmergeMode::shapeOnly;
    for (int fixed : {gstate::masked, gstate::error}) {
        if (qualifiesAsSource(states[fixed]))
            return &states[fixed];
    }
    return nullptr;
}

// Analog.

void gpropAnalog::setDefault()
{
    valueText.setDefault();
    reg.set(nullptr);
    valueShown.set(1);
    factor.set(1.0);
    offset.set(0.0);
    precision.set(0);
    plusSign.set(0);
    useExponent.set(0);
    // fillDefaults() leaves set values alone, so without this clear an earlier 4 for the exponent
    // digits would stay instead of becoming 2.
    exponent.clear();
    exponent.fillDefaults();
}

void gpropAnalog::clear()
{
    valueText.clear();
    reg.reset();
    valueShown.reset();
    factor.reset();
    offset.reset();
    precision.reset();
    plusSign.reset();
    useExponent.reset();
    exponent.clear();
}

void gpropAnalog::merge(const gpropAnalog& other)
{
    valueText.merge(other.valueText);
    takeValue(reg, other.reg);
    takeValue(valueShown, other.valueShown);
    takeDouble(factor, other.factor);
    takeDouble(offset, other.offset);
    takeValue(precision, other.precision);
    takeValue(plusSign, other.plusSign);
    takeValue(useExponent, other.useExponent);
    exponent.merge(other.exponent);
}

// A register alone is not enough; a state of the value text must be enabled as well.
bool gpropAnalog::isComplete() const { return valueText.hasEnabledValueState() && refersToObject(reg); }
void gpropAnalog::detachRegister() { keepTag(reg, keptTag); }
void gpropAnalog::reattachRegister() { reattachPart(reg, keptTag, analogPart); }
void gpropAnalog::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

// Dial.

void gpropDial::setDefault()
{
    for (int i = 0; i < 11; ++i)
        states[i].setStateDefault(i);
    reg.set(nullptr);
    valueShown.set(1);
    horizontal.set(0);
    minimum.set(0.0);
    maximum.set(100.0);
}

void gpropDial::clear()
{
    for (gstateFill& state : states)
        state.clear();
    reg.reset();
    valueShown.reset();
    horizontal.reset();
    minimum.reset();
    maximum.reset();
}

void gpropDial::merge(const gpropDial& other)
{
    for (int i = 0; i < 11; ++i)
        states[i].merge(other.states[i], gmergeMode::everything);
    takeValue(reg, other.reg);
    takeValue(valueShown, other.valueShown);
    takeValue(horizontal, other.horizontal);
    takeDouble(minimum, other.minimum);
    takeDouble(maximum, other.maximum);
}

bool gpropDial::isComplete() const
{
    if (!refersToObject(reg))
        return false;
    // Records below gstate::blink do not count, so a dial with only those enabled is still
    // incomplete.
    for (int i = gstate::blink; i <= gstate::markerOff; ++i) {
        if (states[i].enable.isTrue())
            return true;
    }
    return false;
}

void gpropDial::detachRegister() { keepTag(reg, keptTag); }
void gpropDial::reattachRegister() { reattachPart(reg, keptTag, analogPart); }
void gpropDial::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

void gpropDial::resolveImages()
{
    for (int i = gstate::blink; i <= gstate::markerOff; ++i)
        states[i].resolveImage();
}

// Looks first through the list for the state's own group, then, for states 0 to 7, through one
// from another group. Null means that nothing fitted, and the mode is then of no use.
const gstateFill* gpropDial::pickState(int state, int& mode) const
{
    // Each list closes with -1, which is no state id, so no length has to be passed along. The
    // lists for 2 to 7 hold the same six states and differ in which three come first.
    static const int wholeOrder[] = {0, 1, -1};
    static const int bottomFirst[] = {4, 3, 2, 7, 6, 5, -1};
    static const int topFirst[] = {7, 6, 5, 4, 3, 2, -1};
    static const int markerOrder[] = {9, 10, 8, -1};
    // Turns away ids that have no record, and leaves the mode untouched.
    if (state < 0 || state > 10)
        return nullptr;
    // State 3 gets bottomFirst, so 4, 3 and 2 come before 7, 6 and 5; state 6 gets topFirst, the
    // other way round.
    const int* same = state <= 1 ? wholeOrder : state <= 4 ? bottomFirst : state <= 7 ? topFirst : markerOrder;
    if (const gstateFill* r = firstQualifying(states, same, state)) {
        mode = state >= 8 ? gmergeMode::shapeOnly : gmergeMode::noColours;
        return r;
    }
    // States 8 to 10 borrow only from one another.
    if (state >= 8)
        return nullptr;
    mode = gmergeMode::shapeOnly;
    // States 0 and 1 turn to the list of 2 to 7, and those turn to 0 and 1. State 3, with no
    // source among 2 to 7, takes only the shape of 0 or 1.
    return firstQualifying(states, state <= 1 ? bottomFirst : wholeOrder, state);
}

// Graph.

void gpropGraph::setDefault()
{
    reg.set(nullptr);
    line.setStateDefault(gstate::plain);
    fill.setStateDefault(gstate::plain);
    type.set(1);
    bottom.set(0.0);
    top.set(100.0);
    image.setDefault();
}

void gpropGraph::clear()
{
    reg.reset();
    line.clear();
    fill.clear();
    type.reset();
    bottom.reset();
    top.reset();
    image.clear();
}

void gpropGraph::merge(const gpropGraph& other)
{
    takeValue(reg, other.reg);
    line.merge(other.line, gmergeMode::everything);
    fill.merge(other.fill, gmergeMode::everything);
    takeValue(type, other.type);
    takeDouble(bottom, other.bottom);
    takeDouble(top, other.top);
    image.merge(other.image, gmergeMode::everything);
}

// The register is the only condition; the line, fill and image settings are not looked at.
bool gpropGraph::isComplete() const { return refersToObject(reg); }
void gpropGraph::detachRegister() { keepTag(reg, keptTag); }
void gpropGraph::reattachRegister() { reattachPart(reg, keptTag, analogPart); }
void gpropGraph::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

// Digital.

void gpropDigital::setDefault()
{
    valueText.setDefault();
    reg.set(nullptr);
    base.set(10);
    minimumDigits.set(1);
    useValueNames.set(1);
}

void gpropDigital::clear()
{
    valueText.clear();
    reg.reset();
    base.reset();
    minimumDigits.reset();
    useValueNames.reset();
}

void gpropDigital::merge(const gpropDigital& other)
{
    valueText.merge(other.valueText);
    takeValue(reg, other.reg);
    takeValue(base, other.base);
    takeValue(minimumDigits, other.minimumDigits);
    takeValue(useValueNames, other.useValueNames);
}

// Asks for the same two things as an analog indicator: an enabled state in the value text and a
// register.
bool gpropDigital::isComplete() const { return valueText.hasEnabledValueState() && refersToObject(reg); }
void gpropDigital::detachRegister() { keepTag(reg, keptTag); }
void gpropDigital::reattachRegister() { reattachPart(reg, keptTag, digitalPart); }
void gpropDigital::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

// String.

void gpropString::setDefault()
{
    valueText.setDefault();
    reg.set(nullptr);
}

void gpropString::clear()
{
    valueText.clear();
    reg.reset();
}

void gpropString::merge(const gpropString& other)
{
    valueText.merge(other.valueText);
    takeValue(reg, other.reg);
}

bool gpropString::isComplete() const { return valueText.hasEnabledValueState() && refersToObject(reg); }
void gpropString::detachRegister() { keepTag(reg, keptTag); }
// The reference takes whatever getStringSupplement() returns for the register that is found.
void gpropString::reattachRegister() { reattachPart(reg, keptTag, stringPart); }
void gpropString::forgetRegister(const gregister* deleted) { forget(reg, deleted); }

// Marker.

void gpropMarker::setDefault()
{
    reg.set(nullptr);
    xReg.set(nullptr);
    yReg.set(nullptr);
    xShows.set(1);
    yShows.set(1);
    xMinimum.set(0.0);
    xMaximum.set(100.0);
    yMinimum.set(0.0);
    yMaximum.set(100.0);
    labelReg.set(nullptr);
    // This look serves a marker without a state register, which is how the defaults leave it, and
    // the five states below serve one that has a register.
    staticRecord.setStateDefault(gstate::plain);
    for (int i = 0; i < 5; ++i)
        states[i].setStateDefault(i);
}

void gpropMarker::clear()
{
    reg.reset();
    xReg.reset();
    yReg.reset();
    xShows.reset();
    yShows.reset();
    xMinimum.reset();
    xMaximum.reset();
    yMinimum.reset();
    yMaximum.reset();
    labelReg.reset();
    staticRecord.clear();
    for (gpropMarkerValues& state : states)
        state.clear();
}

void gpropMarker::merge(const gpropMarker& other)
{
    takeValue(reg, other.reg);
    takeValue(xReg, other.xReg);
    takeValue(yReg, other.yReg);
    takeValue(xShows, other.xShows);
    takeValue(yShows, other.yShows);
    takeDouble(xMinimum, other.xMinimum);
    takeDouble(xMaximum, other.xMaximum);
    takeDouble(yMinimum, other.yMinimum);
    takeDouble(yMaximum, other.yMaximum);
    takeValue(labelReg, other.labelReg);
    staticRecord.merge(other.staticRecord, gmergeMode::everything);
    for (int i = 0; i < 5; ++i)
        states[i].merge(other.states[i], gmergeMode::everything);
}

// Both coordinate registers are required, while the label register is optional and not tested.
// Without a state register only the flag of staticRecord decides. With one, any enabled state of
// the five is enough and staticRecord is ignored.
bool gpropMarker::isComplete() const
{
    if (!refersToObject(xReg) || !refersToObject(yReg))
        return false;
    if (!refersToObject(reg))
        return staticRecord.enable.isTrue();
    for (const gpropMarkerValues& state : states) {
        if (state.enable.isTrue())
            return true;
    }
    return false;
}

void gpropMarker::detachRegisters()
{
    // The slots are 0 for the state register, 1 for x, 2 for y and 3 for the label.
    // reattachRegisters() must use the same order, or a tag would end up in the wrong reference.
    keepTag(reg, keptTags[0]);
    keepTag(xReg, keptTags[1]);
    keepTag(yReg, keptTags[2]);
    keepTag(labelReg, keptTags[3]);
}

void gpropMarker::reattachRegisters()
{
    // The state register is referred to as a whole, the other three by a class part, hence the
    // different helpers.
    reattachWhole(reg, keptTags[0]);
    reattachPart(xReg, keptTags[1], analogPart);
    reattachPart(yReg, keptTags[2], analogPart);
    reattachPart(labelReg, keptTags[3], stringPart);
}

// One register can fill several roles, such as both x and y, so all four references are tested and
// the first match does not end the search.
void gpropMarker::forgetRegister(const gregister* deleted)
{
    forget(reg, deleted);
    forget(xReg, deleted);
    forget(yReg, deleted);
    forget(labelReg, deleted);
}

void gpropMarker::resolveImages()
{
    staticRecord.resolveImage();
    for (gpropMarkerValues& state : states)
        state.resolveImage();
}

// The result points into this set, so it must not outlive it. Ids between the five states and the
// static one, such as 7, give null.
gpropMarkerValues* gpropMarker::record(int state)
{
    // Tested before the range, because this id lies outside the state array and would otherwise
    // give null.
    if (state == gstate::plain)
        return &staticRecord;
    return state >= 0 && state < 5 ? &states[state] : nullptr;
}

// The cast only lets both versions share one lookup, which changes nothing, and the result is
// const again.
const gpropMarkerValues* gpropMarker::record(int state) const { return const_cast<gpropMarker*>(this)->record(state); }

// Control.

void gpropControl::setDefault()
{
    caption.setEmpty();
    screenColour.set(0);
    // Action 1 needs a program and the default is none, so a default control is incomplete until
    // one is chosen.
    action.set(1);
    screen.set(nullptr);
    program.set(nullptr);
    arguments.clearGathered();
    station.setEmpty();
    networkScreen.setEmpty();
}

void gpropControl::clear()
{
    caption.reset();
    screenColour.reset();
    action.reset();
    screen.reset();
    program.reset();
    arguments.reset();
    station.reset();
    networkScreen.reset();
}

void gpropControl::merge(const gpropControl& other)
{
    takeText(caption, other.caption);
    takeValue(screenColour, other.screenColour);
    // Without one definite action it is unclear which target applies, so the other set's targets
    // are ignored and this set keeps its own action and targets.
    if (!other.action.hasValue())
        return;
    // From here on the new action decides which targets are taken, and the references and texts of
    // the other actions are emptied so that none lingers from an earlier action.
    action = other.action;
    switch (action.get()) {
    case 1:
        takeValue(program, other.program);
        arguments.assignUnmixed(other.arguments);
        screen.set(nullptr);
        station.setEmpty();
        networkScreen.setEmpty();
        return;
    case 2:
        // When the other screen is unset or mixed, the action still changes to 2 and this set's
        // own screen stays.
        takeValue(screen, other.screen);
        program.set(nullptr);
        station.setEmpty();
        networkScreen.setEmpty();
        return;
    // Reached by every action but 1 and 2; the only such one that isComplete() accepts is 3.
    default:
        takeText(station, other.station);
        takeText(networkScreen, other.networkScreen);
        program.set(nullptr);
        screen.set(nullptr);
        return;
    }
}

// Only the target of the current action is checked, so a reference that belongs to another action
// does not make the control complete.
bool gpropControl::isComplete() const
{
    switch (action.get()) {
    case 1: return refersToObject(program);
    case 2: return refersToObject(screen);
    case 3: return station.hasValue() && networkScreen.hasValue();
    default: return false;
    }
}

// One kept tag serves both programs and screens, and the action tells which it names. The action
// must therefore not change before reattachTargets() runs, or a program's tag would be looked up
// among the screens.
void gpropControl::detachTargets()
{
    // Both objects are fetched before the references are emptied below, since their tags are still
    // needed.
    gsclProgram* p = referredObject(program);
    fscreen* s = referredObject(screen);
    if (action.get() == 1 && p)
        keptTag.assign(p->getTag());
    else if (action.get() == 2 && s)
        keptTag.assign(s->getTag());
    else
        keptTag.clear();
    // Both references are emptied, even one whose tag was not kept because the action is a
    // different one, so neither points into the closed station.
    program.set(nullptr);
    screen.set(nullptr);
}

void gpropControl::reattachTargets()
{
    // With nothing kept, as after detaching a control with action 3, both references stay null.
    if (keptTag.isEmpty())
        return;
    if (action.get() == 1)
        program.set(station::programs().find(keptTag));
    else if (action.get() == 2)
        screen.set(station::screens().find(keptTag));
}

void gpropControl::forgetScreen(const fscreen* deleted)
{
    if (refersToObject(screen) && referredObject(screen) == deleted)
        screen.set(nullptr);
    // A program still referred to makes the action 1, so that it fits the remaining target. This
    // happens whether or not the deleted screen was the one held here.
    if (refersToObject(program))
        action.set(1);
}

void gpropControl::forgetProgram(const gsclProgram* deleted)
{
    if (refersToObject(program) && referredObject(program) == deleted)
        program.set(nullptr);
    // The mirror of forgetScreen(): a screen still referred to makes the action 2. With neither
    // target left, the action stays as it was.
    if (refersToObject(screen))
        action.set(2);
}

// Label.

void gpropLabel::setDefault()
{
    // With no register the label is incomplete, so one has to be chosen before the drawing tool
    // may make it.
    reg.set(nullptr);
    textValues.setStateDefault(gstate::plain);
    text.set("%");
}

void gpropLabel::clear()
{
    reg.reset();
    textValues.clear();
    text.reset();
}

void gpropLabel::merge(const gpropLabel& other)
{
    takeValue(reg, other.reg);
    textValues.merge(other.textValues, gmergeMode::everything);
    takeText(text, other.text);
}

void gpropLabel::detachRegister() { keepTag(reg, keptTag); }
// A label refers to the register itself and not to a class part, so a register of any class can be
// reattached.
void gpropLabel::reattachRegister() { reattachWhole(reg, keptTag); }
void gpropLabel::forgetRegister(const gregister* deleted) { forget(reg, deleted); }
