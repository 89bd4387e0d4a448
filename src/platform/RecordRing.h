#pragma once
// RecordRing: the latest CAPACITY records of one kind (log lines, sounds
// played, addresses opened ...) for tests and automation dumps to read back.
// A run of any length keeps at most that many: each record past it pushes
// out the oldest one, and the ring counts those, so that a reader knows how
// many it missed. Not locked; its owner says from which threads it is used.

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace dl {

template <typename T>
struct Recorded {
    std::vector<T> items;     // oldest first
    std::size_t dropped = 0;  // older records pushed out to make room for these
};

template <typename T>
class RecordRing {
public:
    static constexpr std::size_t CAPACITY = 1000;

    void Add(T item) {
        if (items_.size() == CAPACITY) {
            items_.pop_front();
            ++dropped_;
        }
        items_.push_back(std::move(item));
    }

    // What is kept, oldest first.
    std::vector<T> items() const { return {items_.begin(), items_.end()}; }

    // What is kept and how many were pushed out since the last Take; the
    // ring starts over empty.
    Recorded<T> Take() {
        Recorded<T> taken{{std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end())},
                          dropped_};
        items_.clear();
        dropped_ = 0;
        return taken;
    }

private:
    std::deque<T> items_;
    std::size_t dropped_ = 0;
};

}  // namespace dl
