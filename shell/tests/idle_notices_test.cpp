#include "core/away/idle_notices.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "away_fakes.hpp"
#include "core/away/away_detector.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(IdleProtocolChoice, PrefersTheStandardProtocolAndNeedsOne) {
    struct Case {
        std::vector<std::string_view> globals;
        std::optional<IdleProtocol> chosen;
    };
    const std::vector<Case> cases{
        {{"wl_seat", "org_kde_kwin_idle", "ext_idle_notifier_v1"}, IdleProtocol::ExtIdleNotify},
        {{"wl_compositor", "wl_seat", "org_kde_kwin_idle"}, IdleProtocol::KdeIdle},
        {{"wl_compositor", "wl_seat", "zwp_idle_inhibit_manager_v1"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_idle_protocol(c.globals), c.chosen);
}

TEST(IdleNoticeTimeout, ShortBesideTheThresholdWithinBounds) {
    EXPECT_EQ(idle_notice_timeout(seconds{1}), milliseconds{100});
    EXPECT_EQ(idle_notice_timeout(seconds{3}), milliseconds{300});
    EXPECT_EQ(idle_notice_timeout(minutes{5}), seconds{5});
    EXPECT_EQ(idle_notice_timeout(minutes{60}), seconds{5});
}

// A compositor's idle notice over a fake clock: "idled" once there was no
// input for the timeout since the last input or the notice's creation,
// "resumed" at the next input; read through the source the app uses.
class NoticeIdle final : public IdleSource {
public:
    NoticeIdle(FakeClock& clock, milliseconds timeout)
        : clock_{clock}, notices_{timeout}, since_{clock.now()} {}

    void query(Answer answer) override { answer(notices_.idle_time(clock_.now())); }
    bool watch_activity(std::function<void()> active) override {
        active_ = std::move(active);
        return true;
    }
    void cancel() override { active_ = nullptr; }

    void input() {
        since_ = clock_.now();
        if (!notices_.idle()) return;
        notices_.resumed();
        if (active_) std::exchange(active_, nullptr)();
    }
    // Time passes in small steps, the compositor's timer firing among them.
    void pass(milliseconds span) {
        for (milliseconds done{0}; done < span; done += milliseconds{10}) {
            clock_.pass(milliseconds{10});
            if (!notices_.idle() && clock_.now() - since_ >= notices_.timeout().count()) {
                notices_.idled(clock_.now());
            }
        }
    }

private:
    FakeClock& clock_;
    IdleNotices notices_;
    EpochMs since_;
    std::function<void()> active_;
};

// The detector over notices: every absence as long as the threshold and the
// notice's timeout is told, from the last input to the first, wherever it
// falls between the detector's reads; one short of the threshold never is.
TEST(IdleNotices, TheDetectorSeesEachAbsenceFromTheLastInputToTheFirst) {
    for (const milliseconds threshold : {milliseconds{seconds{3}}, milliseconds{minutes{5}}}) {
        for (const milliseconds lead :
             {milliseconds{0}, milliseconds{1234}, threshold / 2, threshold - milliseconds{20}}) {
            for (const bool long_enough : {true, false}) {
                FakeClock clock{1'760'000'000'000};
                const milliseconds timeout = idle_notice_timeout(threshold);
                NoticeIdle idle{clock, timeout};
                std::vector<AwayPeriod> reports;
                AwayDetector detector{AwayDeps{
                    clock, idle, {}, [&](const AwayPeriod& period) { reports.push_back(period); }}};
                detector.watch(threshold);
                // Work, input every second, then leave at some point between reads.
                for (milliseconds done{0}; done < threshold + lead; done += seconds{1}) {
                    idle.input();
                    idle.pass(seconds{1});
                }
                idle.input();
                const EpochMs left = clock.now();
                const milliseconds away = long_enough ? threshold + timeout + milliseconds{20}
                                                      : threshold - milliseconds{50};
                idle.pass(away);
                idle.input();
                const EpochMs back = clock.now();
                if (!long_enough) {
                    EXPECT_TRUE(reports.empty()) << threshold.count() << " " << lead.count();
                    continue;
                }
                ASSERT_EQ(reports.size(), 1U) << threshold.count() << " " << lead.count();
                EXPECT_NEAR(static_cast<double>(reports[0].from), static_cast<double>(left), 10);
                EXPECT_EQ(reports[0].to, back);
            }
        }
    }
}

} // namespace
} // namespace vorla
