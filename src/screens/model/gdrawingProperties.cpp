/*
 * Makes one property set for each row of screenObjectKinds() and passes operations on the whole
 * record to every set through forEachSet. The user level stands outside the sets, so only reset
 * and clearAll handle it here. drawingDefaults() supplies the shared instance that
 * defaultUserLevel reads.
 */
#include "screens/model/gdrawingProperties.h"

#include "foundation/gfault.h"
#include "screens/model/screenObjectKinds.h"

gdrawingProperties::gdrawingProperties()
{
    for (const screenObjectKindRow& kind : screenObjectKinds()) {
        std::unique_ptr<gpropSet> made = kind.makePropertySet();
        // get<Set>() finds a set by its class's kind: a row that makes
        // another kind's set would hand out the wrong set.
        if (made->kindCode() != kind.code)
            throw gfault("a screen object kind makes another kind's property set");
        // Codes are turned into slots by subtracting the first one. The rows must fill every slot,
        // since forEachSet and set() dereference them without a null check.
        sets_[kind.code - objectKind::first] = std::move(made);
    }
}

gdrawingProperties::~gdrawingProperties() = default;

// Can stay a template defined here because its callers are all in this source file.
template <class Operation>
void gdrawingProperties::forEachSet(Operation operation)
{
    for (const std::unique_ptr<gpropSet>& set : sets_)
        operation(*set);
}

void gdrawingProperties::reset()
{
    userLevel.set(1);
    forEachSet([](gpropSet& set) { set.setDefault(); });
}

void gdrawingProperties::clearAll()
{
    userLevel.reset();
    forEachSet([](gpropSet& set) { set.clear(); });
}

bool gdrawingProperties::isComplete(int tool) const
{
    const screenObjectKindRow* kind = findScreenObjectKind(tool);
    // A tool without a kind row has no set to check and counts as complete.
    return !kind || set(kind->code).isComplete();
}

void gdrawingProperties::mergeFrom(const gdrawingProperties& other)
{
    for (const screenObjectKindRow& kind : screenObjectKinds())
        set(kind.code).mergeFrom(other.set(kind.code));
}

void gdrawingProperties::detachReferences()
{
    forEachSet([](gpropSet& set) { set.detachReferences(); });
}

void gdrawingProperties::reattachReferences()
{
    forEachSet([](gpropSet& set) { set.reattachReferences(); });
}

void gdrawingProperties::resolveImages()
{
    forEachSet([](gpropSet& set) { set.resolveImages(); });
}

void gdrawingProperties::forgetRegister(const gregister* deleted)
{
    forEachSet([deleted](gpropSet& set) { set.forgetRegister(deleted); });
}

void gdrawingProperties::forgetScreen(const fscreen* deleted)
{
    forEachSet([deleted](gpropSet& set) { set.forgetScreen(deleted); });
}

void gdrawingProperties::forgetProgram(const gsclProgram* deleted)
{
    forEachSet([deleted](gpropSet& set) { set.forgetProgram(deleted); });
}

gdrawingProperties& drawingDefaults()
{
    // Built on the first call, and the constructor does not call reset(), so the defaults have to
    // be set separately.
    static gdrawingProperties defaults;
    return defaults;
}

int32_t defaultUserLevel()
{
    int32_t level = 1;
    drawingDefaults().userLevel.getOr(level, 1);
    return level;
}
