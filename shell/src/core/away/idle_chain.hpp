#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/presence.hpp"

namespace vorla {

// Several idle sources in order of preference, used as one: a query goes to
// the source that answered last, and on to the next ones while a source
// cannot tell (no such service, no such extension).
class IdleChain final : public IdleSource {
public:
    explicit IdleChain(std::vector<IdleSource*> sources) : sources_{std::move(sources)} {}

    void query(Answer answer) override;
    // Watches with the source that answered last.
    bool watch_activity(std::function<void()> active) override;
    void cancel() override;

private:
    void ask(std::size_t index, std::size_t tried, std::uint64_t generation, Answer answer);

    std::vector<IdleSource*> sources_;
    std::size_t current_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace vorla
