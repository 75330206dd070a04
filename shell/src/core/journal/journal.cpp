#include "core/journal/journal.hpp"

#include <utility>

namespace vorla {

bool Journal::supersedes(Revision revision, const std::string& text, const Batch& batch) {
    // Two windows may label different lists with the same revision: the later
    // arrival is what storage holds now, so it is written too.
    return revision > batch.revision || (revision == batch.revision && text != batch.text);
}

void Journal::write(Revision revision, std::string text, Ack ack) {
    if (next_) {
        if (supersedes(revision, text, *next_)) {
            next_->revision = revision;
            next_->text = std::move(text);
        }
        next_->acks.push_back(std::move(ack));
        return;
    }
    if (writing_) {
        if (supersedes(revision, text, *writing_)) {
            next_ = Batch{revision, std::move(text), {}};
            next_->acks.push_back(std::move(ack));
        } else {
            writing_->acks.push_back(std::move(ack));
        }
        return;
    }
    if (on_disk_ && revision < *on_disk_) {
        // Older than the copy on disk: that copy answers for it.
        ack(last_ok_);
        return;
    }
    Batch batch{revision, std::move(text), {}};
    batch.acks.push_back(std::move(ack));
    start(std::move(batch));
}

void Journal::start(Batch batch) {
    writing_ = std::move(batch);
    files_.write_atomically(path_, writing_->text,
                            [this](const FileResult& result) { finished(result.ok()); });
}

void Journal::finished(bool ok) {
    Batch done = std::move(*writing_);
    writing_.reset();
    last_ok_ = ok;
    if (ok) on_disk_ = done.revision;
    if (next_) {
        Batch following = std::move(*next_);
        next_.reset();
        start(std::move(following));
    }
    for (const Ack& ack : done.acks) ack(ok);
}

} // namespace vorla
