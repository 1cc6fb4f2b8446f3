/*
 * Manages the one source that a register's class part may own: loading, writing, cloning,
 * replacing and dropping it. Both loading and newSource() let the table of makers decide which
 * kinds a class takes. Calls about the source pass straight through to it, and give a neutral
 * answer when there is none.
 */
#include "registers/gregisterSupplement.h"

#include "foundation/valueParsers.h"
#include "registers/gregister.h"
#include "registers/gregisterSource.h"
#include "registers/registerSourceKinds.h"
#include "store/gkeyword.h"
#include "store/gstationState.h"

// Defined here because destroying source_ needs the complete gregisterSource type, which the
// header only declares.
gregisterSupplement::~gregisterSupplement() = default;

void gregisterSupplement::afterLoad() {}

int gregisterSupplement::replaceText(const gregisterBatchOptions& options, gstr& log,
                                     jhashTypedDatabaseTable<gregister>* newRegisters)
{
    return replaceInSource(options, log, newRegisters);
}

void gregisterSupplement::dropSourceIfEmptied(const gregisterSet& registers)
{
    if (source_ && source_->registersDeleted(registers))
        source_.reset();
}

gsourceType::kind gregisterSupplement::sourceTypeCode() const
{
    return source_ ? source_->getSourceType() : gsourceType::none;
}

void gregisterSupplement::copySourceFrom(const gregister& other)
{
    const gregisterSupplement* supplement = other.getSupplement();
    // Class codes must match, because a clone is made for a supplement of the same class. Copying
    // from itself changes nothing and leaves the modified mark alone.
    if (!supplement || supplement == this || supplement->classCode() != classCode() || !supplement->source_)
        return;
    source_ = supplement->source_->clone(*this);
    stationState().modified = 1;
}

const gstr& gregisterSupplement::getRegisterTag() const noexcept { return owner_->getTag(); }

void gregisterSupplement::loadEmbedded(gstorable* target) { owner_->loadEmbeddedObject(target); }

gregisterSource* gregisterSupplement::newSource(gsourceType::kind kind)
{
    registerSourceMaker maker = registerSourceMakerOf(classCode(), kind);
    std::unique_ptr<gregisterSource> made = maker ? maker(*this) : nullptr;
    if (!made)
        return nullptr;
    // The old source is released here, once a new one exists, so a refused kind leaves it in
    // place. Pointers from an earlier getSource() are invalid after this.
    source_ = std::move(made);
    return source_.get();
}

gloadStatus gregisterSupplement::loadSource(const gstr& value)
{
    if (source_)
        return gload::alreadyLoaded;
    // Exactly one source keyword (any letter case, bare or quoted) that the
    // class accepts.
    int token = -1;
    if (parseKeywordItem(value.data(), token) != itemResult::end)
        return gload::invalidValue;
    if (!newSource(sourceTypeOfKeyword(classCode(), token)))
        return gload::invalidValue;
    // The source is already owned by source_ when it receives the block's lines, so the target
    // stays alive while the following lines are read.
    loadEmbedded(source_.get());
    return gload::accepted;
}

void gregisterSupplement::writeSource(CObjectFile& file, int indent) const
{
    if (source_)
        source_->writeEmbedded(file, indent);
}

void gregisterSupplement::cloneSourceInto(gregisterSupplement& copy) const
{
    // The clone is made with the copy as its owner, so its getRegister() leads to the copy's
    // register. Without a source here, the copy loses the one it had.
    copy.source_ = source_ ? source_->clone(copy) : nullptr;
}

int gregisterSupplement::replaceInSource(const gregisterBatchOptions& options, gstr& log,
                                         jhashTypedDatabaseTable<gregister>* newRegisters)
{
    return source_ ? source_->resolveReferences(options, log, newRegisters) : 0;
}
