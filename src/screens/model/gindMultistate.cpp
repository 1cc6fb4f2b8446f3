/*
 * Chooses among several stored looks of one shape by the state being previewed, and keeps those
 * looks in step with files and property records. The records sit in two places, fixed_ for the
 * masked, error and blink looks and numbered_ for the looks by register value, and choose() picks
 * from them for drawing, hit testing and text editing. Binding goes through setRegister, which
 * changes the pointer and the entry among the register's users together. For property editing,
 * several objects in turn merge into one shared record, so collectProperties and collectStateNames
 * depend on what earlier objects left there.
 */
#include "screens/model/gindMultistate.h"

#include "foundation/valueParsers.h"
#include "registers/gdigitalSupplement.h"
#include "registers/gregister.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gpreviewValues.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

constexpr int notDigitalText = 20142;
// A token's position is the index of its record in fixed_. The gstate constants index the same
// array, so the two orders must agree.
constexpr int fixedTokens[3] = {kw::MASKED_STATE, kw::ERROR_STATE, kw::BLINK_STATE};

} // namespace

gindMultistate::gindMultistate(const gindMultistate& source, int32_t dx, int32_t dy, fscreen* screen,
                               bool linkReferences)
    : gindShapeIndicator(source, dx, dy, screen), register_(source.register_)
{
    // The records are cloned because each object owns its own; a later edit of the copy must not
    // reach the source.
    for (int i = 0; i < 3; ++i) {
        if (source.fixed_[i])
            fixed_[i] = source.fixed_[i]->clone();
    }
    for (const auto& [number, record] : source.numbered_)
        numbered_[number] = record->clone();
    // Without linkReferences the copy still holds the register pointer but is not entered among
    // the register's users here.
    if (linkReferences)
        linkRegister(boundRegister());
}

int gindMultistate::headerToken() const { return kw::MULTISTATE_IND; }

gregister* gindMultistate::boundRegister() const { return register_ ? &register_->getRegister() : nullptr; }

// Binds to another digital part, or unbinds when given null. Changing register_ alone would leave
// the object listed as a user of the old register.
void gindMultistate::setRegister(gdigitalSupplement* part)
{
    register_ = part;
    linkRegister(boundRegister());
}

const gindObjectInfo* gindMultistate::fixedRecord(int state) const noexcept
{
    return state >= 0 && state < 3 ? fixed_[state].get() : nullptr;
}

const gindObjectInfo* gindMultistate::numberedRecord(uint32_t number) const
{
    auto it = numbered_.find(number);
    return it == numbered_.end() ? nullptr : it->second.get();
}

// Picks the record for one purpose, or null when there is none to use. Masked and error map
// straight to their fixed record. Blink falls back to the numbered record unless the register's
// level is 3 or more, and even then alternates with it by blinkPhase when drawing.
const gindObjectInfo* gindMultistate::choose(use purpose) const
{
    const gpreviewValues& preview = previewValues();
    int k = preview.multistateState;
    if (k == gstate::masked || k == gstate::error)
        return fixed_[k].get();
    const gindObjectInfo* blink = fixed_[gstate::blink].get();
    // An object without a register has level 0 and therefore does not count as in alarm.
    bool alarm = registerLevel(boundRegister()) >= 3;
    if (k == gstate::blink && alarm) {
        // Text work gets the blink record whatever the phase, so its target does not change while
        // the object blinks.
        if (purpose == use::text)
            return blink;
        // In phase 1 drawing uses the blink record even if it is null, which shows nothing for
        // that phase. A hit test needs a real record, so with none it goes on to the numbered one.
        if (preview.blinkPhase == 1 && (blink || purpose != use::hit))
            return blink;
    }
    if (k != gstate::blink && k != gstate::numbered)
        return nullptr;
    if (const gindObjectInfo* record = numberedRecord(preview.multistateNumber))
        return record;
    // Covers phase 0 with no record for the current number: drawing gets null, but a hit test
    // still gets the blink record, so the object can be hit while it is blinked off.
    if (k == gstate::blink && purpose == use::hit && alarm)
        return blink;
    return nullptr;
}

// Visits the fixed records that exist, then the numbered ones in ascending order. The method is
// const, yet the callback gets the records themselves and may change them.
void gindMultistate::forEachRecord(const std::function<void(gindObjectInfo&)>& f) const
{
    for (const auto& each : fixed_) {
        if (each)
            f(*each);
    }
    for (const auto& entry : numbered_)
        f(*entry.second);
}

void gindMultistate::writeFields(CObjectFile& file, int indent) const
{
    gindShapeIndicator::writeFields(file, indent);
    if (register_) {
        writeKeyOf(file, indent, kw::REGISTER);
        writeStringValue(file, register_->getRegisterTag(), 1);
    }
    for (int i = 0; i < 3; ++i)
        writeRecord(file, indent, fixedTokens[i], fixed_[i].get());
    // The map is sorted, so the STATE blocks come out by ascending number, whatever order they
    // were added in.
    for (const auto& [number, record] : numbered_) {
        writeKeyOf(file, indent, kw::STATE);
        file.writeUnsigned(number, 1);
        record->writeEmbedded(file, indent);
    }
}

gloadStatus gindMultistate::loadField(int token, gstr& value)
{
    for (int i = 0; i < 3; ++i) {
        if (token == fixedTokens[i])
            return loadRecord(fixed_[i]);
    }
    switch (token) {
    case kw::STATE: return loadNumbered(value);
    case kw::REGISTER: {
        if (register_)
            return gload::alreadyLoaded;
        gregister* reg = readRegisterTag(value);
        // The register must have a digital part, since the object binds to that part and not to
        // the register itself; otherwise the value is refused and nothing is bound.
        gdigitalSupplement* part = reg ? reg->getDigitalSupplement() : nullptr;
        if (!part)
            return gload::invalidValue;
        setRegister(part);
        return gload::accepted;
    }
    default: return gindShapeIndicator::loadField(token, value);
    }
}

gloadStatus gindMultistate::loadNumbered(const gstr& value)
{
    uint32_t number = 0;
    // The value has to be a single unsigned number with nothing after it.
    if (parseUnsignedItem(value.data(), number) != itemResult::end)
        return gload::invalidValue;
    std::unique_ptr<gindObjectInfo>& slot = numbered_[number];
    if (slot)
        return gload::alreadyLoaded;
    return loadRecord(slot);
}

// At least one numbered look is required; setProperties respects this by refusing to remove the
// last one.
bool gindMultistate::isComplete() const { return gindShapeIndicator::isComplete() && register_ && !numbered_.empty(); }

// Rebuilds the object from the drawing defaults before the shape starts its own creation. Earlier
// records are dropped, and a state gets a record just when its enable is plainly true.
int gindMultistate::beginCreate(int32_t x, int32_t y)
{
    const gpropMultistate& set = drawingDefaults().get<gpropMultistate>();
    setRegister(referredObject(set.reg));
    for (int i = 0; i < 3; ++i) {
        fixed_[i].reset();
        if (set.states[i].enable.isTrue()) {
            fixed_[i] = shape_->makeStateRecord();
            fixed_[i]->apply(set.states[i].values);
        }
    }
    numbered_.clear();
    for (const auto& [number, state] : set.numbered) {
        if (!state->enable.isTrue())
            continue;
        std::unique_ptr<gindObjectInfo> record = shape_->makeStateRecord();
        record->apply(state->values);
        numbered_[number] = std::move(record);
    }
    return shape_->beginCreate(x, y);
}

void gindMultistate::setProperties(const gpropMultistate& set, int id, int stateId, uint32_t stateNumber)
{
    // The register belongs to the whole object, so the state arguments are ignored for it.
    if (id == gprop::registerRef) {
        setRegister(referredObject(set.reg));
        return;
    }
    const gstateAppearance* state = nullptr;
    std::unique_ptr<gindObjectInfo>* slot = nullptr;
    if (stateId >= 0 && stateId < 3) {
        state = &set.states[stateId];
        slot = &fixed_[stateId];
    } else if (stateId == gstate::numbered) {
        state = set.findState(stateNumber);
        auto it = numbered_.find(stateNumber);
        // A null slot means this object has no look for that number; for the fixed states the slot
        // exists and may hold null.
        slot = it == numbered_.end() ? nullptr : &it->second;
    }
    if (!state)
        return;
    // Other properties change an existing record; for a state this object lacks they are ignored,
    // as enabling is what creates one.
    if (id != gprop::enable) {
        if (slot && *slot)
            (*slot)->applyOne(state->values, id);
        return;
    }
    // Enable without a single value, as when the selected objects differ, leaves the state as it
    // is.
    if (!state->enable.hasValue())
        return;
    if (state->enable.isTrue()) {
        if (slot && *slot)
            return;
        std::unique_ptr<gindObjectInfo> record = shape_->makeStateRecord();
        record->apply(state->values);
        if (stateId == gstate::numbered)
            numbered_[stateNumber] = std::move(record);
        else
            *slot = std::move(record);
        return;
    }
    if (stateId != gstate::numbered) {
        slot->reset();
        return;
    }
    // The last numbered record stays. With looks for 1 and 4, disabling 4 erases it, and disabling
    // 1 after that does nothing.
    if (slot && numbered_.size() > 1)
        numbered_.erase(stateNumber);
}

void gindMultistate::collectProperties(gdrawingProperties& record) const
{
    gpropMultistate& set = record.get<gpropMultistate>();
    set.reg.merge(register_);
    for (int i = 0; i < 3; ++i) {
        set.states[i].enable.merge(fixed_[i] ? 1 : 0);
        if (fixed_[i])
            fixed_[i]->mergeInto(set.states[i].values);
    }
    // Must be read before setGathered() below, as it tells whether other objects were merged ahead
    // of this one.
    bool earlier = set.isGathered();
    for (const auto& [number, state] : numbered_) {
        bool made = !set.findState(number);
        gstateAppearance& target = set.ensureState(number, false);
        if (made) {
            // A record made now starts from nothing gathered; the objects
            // gathered before lacked this state.
            target.clear();
            if (earlier)
                target.enable.merge(0);
        }
        target.enable.merge(1);
        state->mergeInto(target.values);
    }
    // States known from other objects but missing here count as disabled. If the first object has
    // states 1 and 2 and this one 2 and 3, then 1 merges 1 and 0, 2 merges 1 twice, and 3 merges 0
    // and 1.
    for (auto& [number, target] : set.numbered) {
        if (!numbered_.count(number))
            target->enable.merge(0);
    }
    set.setGathered();
}

// Leaves the value names that the visited objects share. The first call fills the map and later
// ones erase what differs: {0: Off, 1: On} followed by a register with 0: Off and 1: Run leaves
// {0: Off}. A later object without a register empties the map.
void gindMultistate::collectStateNames(gstateNameMap& names, int& started) const
{
    if (started == 0) {
        if (register_)
            register_->getValueNames(names);
    } else {
        for (auto it = names.begin(); it != names.end();) {
            bool same = register_ && register_->getValueName(it->first).compare(it->second) == 0;
            it = same ? std::next(it) : names.erase(it);
        }
    }
    started = 1;
}

void gindMultistate::addStateNumbers(gpropMultistate& set) const
{
    for (const auto& entry : numbered_)
        set.ensureState(entry.first, false);
}

ggraphObject* gindMultistate::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new gindMultistate(*this, dx, dy, screen, linkReferences);
}

int gindMultistate::replaceText(const gscreenBatchChange& change, gstr& log)
{
    // A register without a digital part makes the callback return false, so the old binding stays
    // and the log gets the notDigitalText line. The result adds this 0 or 1 to the replacements
    // made in the records.
    int count = rebindByTag(change, log, boundRegister(), notDigitalText, [this](gregister& reg) {
        gdigitalSupplement* part = reg.getDigitalSupplement();
        if (!part)
            return false;
        setRegister(part);
        return true;
    });
    return count + replaceInRecords(change);
}
