#pragma once

#include "registers/gregisterSource.h"

// The grand summary source (type code 8, "SOURCE GRAND SUMMARY", bistate
// registers only): the register summarises every alarm of the station. It
// has no settings; its block is the header and "END".
class gsourceGrandSummary final : public gbistateRegisterSource {
public:
    using gbistateRegisterSource::gbistateRegisterSource;

    gsourceType::kind getSourceType() const override { return gsourceType::grandSummary; }
    std::unique_ptr<gregisterSource> clone(gregisterSupplement& owner) const override
    {
        return std::make_unique<gsourceGrandSummary>(owner);
    }
};
