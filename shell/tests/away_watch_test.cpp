/*
 * Checks the away-watch command's argument rules and the script that carries an absence to the
 * page. It then checks IdleChain's fallback over several idle sources, using a stub that answers a
 * fixed idle time or nothing and counts its queries and cancels.
 */
#include "core/commands/away_watch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "away_fakes.hpp"
#include "core/away/away_event.hpp"
#include "core/away/idle_chain.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using std::chrono::milliseconds;

// calls records each threshold the command hands on, with nullopt for a stop.
struct Watched {
    std::vector<std::optional<milliseconds>> calls;
    CommandHandler handler =
        away_watch_command([this](std::optional<milliseconds> t) { calls.push_back(t); });
};

// 600 seconds arrives as 600'000 ms; when watch is false the threshold is not read, so -1 still
// passes.
TEST(AwayWatchCommand, TakesAThresholdOrAStop) {
    Watched w;
    FakeArguments on;
    on.booleans["watch"] = true;
    on.numbers["thresholdSeconds"] = 600;
    FakeArguments off;
    off.booleans["watch"] = false;
    off.numbers["thresholdSeconds"] = -1; // not read when off
    EXPECT_TRUE(w.handler(on).ok());
    EXPECT_TRUE(w.handler(off).ok());
    EXPECT_EQ(w.calls,
              (std::vector<std::optional<milliseconds>>{milliseconds{600'000}, std::nullopt}));
}

TEST(AwayWatchCommand, BadArgumentsAreErrorsAndChangeNothing) {
    // Zero, a fraction, a negative, a value above the range, NaN and infinity are each refused
    // with "thresholdSeconds" in the error, and nothing is handed on.
    const double bad_numbers[] = {0,      0.5,          -600,
                                  86'401, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double seconds : bad_numbers) {
        Watched w;
        FakeArguments arguments;
        arguments.booleans["watch"] = true;
        arguments.numbers["thresholdSeconds"] = seconds;
        const CommandReply reply = w.handler(arguments);
        ASSERT_FALSE(reply.ok()) << seconds;
        EXPECT_NE(reply.error->find("thresholdSeconds"), std::string::npos);
        EXPECT_TRUE(w.calls.empty());
    }
    // watch must be a boolean, and a threshold is required when it is true.
    Watched w;
    FakeArguments text_watch;
    text_watch.strings["watch"] = "true";
    FakeArguments no_threshold;
    no_threshold.booleans["watch"] = true;
    EXPECT_FALSE(w.handler(text_watch).ok());
    EXPECT_FALSE(w.handler(FakeArguments{}).ok());
    EXPECT_FALSE(w.handler(no_threshold).ok());
    EXPECT_TRUE(w.calls.empty());
}

// Both moments are epoch milliseconds written as plain integers, with no fraction or exponent.
TEST(AwayEvent, ScriptCarriesBothMomentsAsWholeNumbers) {
    EXPECT_EQ(away_event_script({1'760'000'000'000, 1'760'004'320'000}),
              "window.dispatchEvent(new CustomEvent(\"vorla-away\", {detail: {from: "
              "1760000000000, to: 1760004320000}}));");
}

// An idle source that cannot tell, or answers a fixed time; counts its queries.
class StubIdle final : public IdleSource {
public:
    explicit StubIdle(std::optional<milliseconds> idle) : idle_{idle} {}
    void query(Answer answer) override {
        ++queries;
        answer(idle_);
    }
    // Only reports whether watching is possible; the callback is never kept or called.
    bool watch_activity(std::function<void()>) override { return can_watch; }
    void cancel() override { ++cancels; }
    bool can_watch = false;
    int queries = 0;
    int cancels = 0;
    std::optional<milliseconds> idle_;
};

// On the first query the compositor and screen saver give nothing and x11 answers 1234. The second
// query goes straight to x11, so the compositor is queried once and x11 twice.
TEST(IdleChain, FallsThroughToTheFirstSourceThatCanTellAndStaysThere) {
    StubIdle compositor{std::nullopt};
    StubIdle screen_saver{std::nullopt};
    StubIdle x11{milliseconds{1234}};
    IdleChain chain{{&compositor, &screen_saver, &x11}};
    std::vector<std::optional<milliseconds>> answers;
    chain.query([&](auto idle) { answers.push_back(idle); });
    chain.query([&](auto idle) { answers.push_back(idle); });
    EXPECT_EQ(answers,
              (std::vector<std::optional<milliseconds>>{milliseconds{1234}, milliseconds{1234}}));
    EXPECT_EQ(compositor.queries, 1);
    EXPECT_EQ(x11.queries, 2);

    // The one that answered fails later: the others are tried again, in turn.
    x11.idle_.reset();
    compositor.idle_ = milliseconds{5};
    // x11 now fails, so the chain starts again from the first source and the compositor answers 5.
    chain.query([&](auto idle) { answers.push_back(idle); });
    EXPECT_EQ(answers.back(), milliseconds{5});

    // Input is watched by the source that answered last.
    x11.can_watch = true;
    // Watching goes to the compositor, which answered last and cannot watch, so the chain returns
    // false even though x11 could.
    EXPECT_FALSE(chain.watch_activity([] {}));

    compositor.idle_.reset();
    // With every source failing the answer is nullopt, and cancel still reaches x11 once.
    chain.query([&](auto idle) { answers.push_back(idle); });
    EXPECT_EQ(answers.back(), std::nullopt);
    chain.cancel();
    EXPECT_EQ(x11.cancels, 1);
}

} // namespace
} // namespace vorla
