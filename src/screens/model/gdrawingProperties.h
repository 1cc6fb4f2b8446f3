#pragma once

#include "screens/model/gpropSets.h"
#include "screens/model/screenObjectKinds.h"

#include <array>
#include <memory>

class fscreen;
class gregister;
class gsclProgram;

// A property set for each kind of screen object, and the user level. One
// process-wide instance is the drawing defaults, what newly drawn objects
// get; every screen holds one more, the gathered properties of its
// selection. The record makes its sets from the kind rows and walks them, so
// a new kind brings its set along without being named here.
class gdrawingProperties {
public:
    gdrawingProperties();
    ~gdrawingProperties();
    gdrawingProperties(const gdrawingProperties&) = delete;
    gdrawingProperties& operator=(const gdrawingProperties&) = delete;

    // The set of a kind, by its class: record.get<gpropBistate>().
    template <class Set>
    Set& get()
    {
        return static_cast<Set&>(set(Set::kind));
    }
    template <class Set>
    const Set& get() const
    {
        return static_cast<const Set&>(set(Set::kind));
    }
    gpropSet& set(objectKind::code kind) { return *sets_[kind - objectKind::first]; }
    const gpropSet& set(objectKind::code kind) const { return *sets_[kind - objectKind::first]; }

    // 1 to 13, the user level a new object gets.
    gtriInt userLevel;

    // User level 1, every set its defaults.
    void reset();
    // Everything unset.
    void clearAll();
    // Whether the drawing tool may make an object: an object kind's tool
    // when its set is complete, the select and reshape tools always.
    bool isComplete(int tool) const;
    // Get Properties From Selection: every value the other record has, the
    // user level excepted.
    void mergeFrom(const gdrawingProperties& other);
    // Closing a station: the sets keep the tags of what they refer to and
    // drop the references; loading one finds them again by tag.
    void detachReferences();
    void reattachReferences();
    void resolveImages();
    void forgetRegister(const gregister* deleted);
    void forgetScreen(const fscreen* deleted);
    void forgetProgram(const gsclProgram* deleted);

private:
    template <class Operation>
    void forEachSet(Operation operation);

    std::array<std::unique_ptr<gpropSet>, objectKind::count> sets_;
};

// The drawing defaults.
gdrawingProperties& drawingDefaults();
// The user level a new object gets: the defaults' when they hold one, else
// 1.
int32_t defaultUserLevel();
