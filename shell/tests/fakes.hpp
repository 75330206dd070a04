/*
 * Test doubles for the shell's platform interfaces. Each fake answers from public fields that a
 * test fills in beforehand. Apart from FakeArguments, each also records the calls it gets in
 * public vectors, so the test can check them afterwards. FakeArguments serves command arguments
 * from typed maps, and its each() passes every list element to the callback as a fresh
 * FakeArguments. FakeTrayItem writes into a log owned by the caller, so several items can share
 * one ordered log. The refuse and fail fields let a test make a platform call fail.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command.hpp"
#include "platform/event_loop.hpp"
#include "platform/login_start.hpp"
#include "platform/notifier.hpp"
#include "platform/tray.hpp"

namespace vorla::testing {

class FakeArguments final : public CommandArguments {
public:
    std::map<std::string, std::string, std::less<>> strings;
    std::map<std::string, double, std::less<>> numbers;
    // Keys present with another JSON type: like the bridge, they answer no
    // text, whatever a reader that coerced them would find in `strings`.
    std::vector<std::string> non_strings;
    std::map<std::string, bool, std::less<>> booleans;
    std::vector<std::string> nulls;
    // Lists of objects that hold only text.
    std::map<std::string, std::vector<std::map<std::string, std::string, std::less<>>>, std::less<>>
        lists;

    [[nodiscard]] std::optional<std::string> text(std::string_view key) const override {
        // The non_strings check comes before the lookup, so a key listed there answers no text
        // even when strings also holds it.
        if (std::find(non_strings.begin(), non_strings.end(), key) != non_strings.end()) {
            return std::nullopt;
        }
        const auto found = strings.find(key);
        if (found == strings.end()) return std::nullopt;
        return found->second;
    }
    [[nodiscard]] std::optional<double> number(std::string_view key) const override {
        const auto found = numbers.find(key);
        if (found == numbers.end()) return std::nullopt;
        return found->second;
    }
    [[nodiscard]] std::optional<bool> boolean(std::string_view key) const override {
        const auto found = booleans.find(key);
        if (found == booleans.end()) return std::nullopt;
        return found->second;
    }
    [[nodiscard]] bool null(std::string_view key) const override {
        return std::find(nulls.begin(), nulls.end(), key) != nulls.end();
    }
    // Answers false only when the key has no list. A present list, even an empty one, answers
    // true, and a false return from the callback stops the walk without changing that answer. Each
    // element is a temporary FakeArguments whose only fields are text, so only text() finds
    // anything in it.
    bool each(std::string_view key,
              const std::function<bool(const CommandArguments&)>& element) const override {
        const auto found = lists.find(key);
        if (found == lists.end()) return false;
        for (const auto& texts : found->second) {
            FakeArguments item;
            item.strings.insert(texts.begin(), texts.end());
            if (!element(item)) break;
        }
        return true;
    }
    // Lists of strings.
    std::map<std::string, std::vector<std::string>, std::less<>> text_lists;
    [[nodiscard]] std::optional<std::vector<std::string>> texts(
        std::string_view key) const override {
        const auto found = text_lists.find(key);
        if (found == text_lists.end()) return std::nullopt;
        return found->second;
    }
};

// Keeps what was shown and logs "show KIND" and "withdraw KIND" in order.
class FakeNotifier final : public Notifier {
public:
    std::vector<std::string> log;
    std::vector<Notification> shown;
    // show keeps the whole notification and logs its kind, while withdraw only logs, so entries in
    // shown are never removed.
    void show(const Notification& notification) override {
        shown.push_back(notification);
        log.push_back("show " + notification.kind);
    }
    void withdraw(std::string_view kind) override {
        log.push_back("withdraw " + std::string{kind});
    }
};

// Records tray calls in order into a shared log.
class FakeTrayItem final : public TrayItem {
public:
    // The log is held by reference and must outlive the item.
    explicit FakeTrayItem(std::vector<std::string>& log) : log_{log} {}
    bool fail = false;

    // Each call is logged before fail is consulted, so a failing call still appears in the log.
    bool set_title(std::optional<std::string_view> title) override {
        log_.push_back(title ? "title " + std::string{*title} : "title none");
        return !fail;
    }
    bool set_image(const RgbaImage* image) override {
        // An image is logged by its width alone.
        log_.push_back(image ? "image " + std::to_string(image->width) : "image none");
        return !fail;
    }

private:
    std::vector<std::string>& log_;
};

// Keeps the options of every created item; `refuse` makes creation fail.
class FakeTrays final : public Trays {
public:
    std::map<std::string, TrayItem*, std::less<>> items;
    std::vector<TrayItemOptions> created;
    std::optional<std::string> refuse;

    // A set refuse is returned as the error and the options are not kept; otherwise nullopt means
    // success. create never adds to items, which a test fills by hand for find.
    std::optional<std::string> create(TrayItemOptions item) override {
        if (refuse) return refuse;
        created.push_back(std::move(item));
        return std::nullopt;
    }
    TrayItem* find(std::string_view id) override {
        const auto found = items.find(id);
        return found == items.end() ? nullptr : found->second;
    }
};

class FakeLoop final : public EventLoop {
public:
    bool running = true;
    std::vector<int> exits;
    // Once running is false, exit requests are refused and not recorded.
    bool request_exit(int code) override {
        if (!running) return false;
        exits.push_back(code);
        return true;
    }
};

// The autostart entry as a flag; `refuse` makes every write fail.
class FakeLoginStart final : public LoginStart {
public:
    bool on = false;
    bool refuse = false;
    std::vector<bool> writes;

    [[nodiscard]] bool enabled() const override { return on; }
    // Every requested value is recorded, even a refused one, but on changes only when the write
    // succeeds.
    bool set_enabled(bool enabled) override {
        writes.push_back(enabled);
        if (refuse) return false;
        on = enabled;
        return true;
    }
};

} // namespace vorla::testing
