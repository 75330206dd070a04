/*
 * Treats several idle sources as one: a query starts at the source that answered last, moves on
 * round the list past those that cannot tell, and answers nothing once each has been tried.
 */
#include "core/away/idle_chain.hpp"

namespace vorla {

void IdleChain::query(Answer answer) { ask(current_, 0, generation_, std::move(answer)); }

bool IdleChain::watch_activity(std::function<void()> active) {
    return !sources_.empty() && sources_[current_]->watch_activity(std::move(active));
}

void IdleChain::cancel() {
    ++generation_;
    for (IdleSource* source : sources_) source->cancel();
}

void IdleChain::ask(std::size_t index, std::size_t tried, std::uint64_t generation, Answer answer) {
    if (tried >= sources_.size()) {
        answer(std::nullopt);
        return;
    }
    sources_[index]->query([this, index, tried, generation, answer = std::move(answer)](
                               std::optional<std::chrono::milliseconds> idle) {
        // A cancel since this query began changed the generation, so this late answer is dropped.
        if (generation != generation_) return;
        if (idle) {
            current_ = index;
            answer(idle);
            return;
        }
        // Wraps round the list: with three sources starting at index 2, the order is 2, 0, 1.
        ask((index + 1) % sources_.size(), tried + 1, generation, answer);
    });
}

} // namespace vorla
