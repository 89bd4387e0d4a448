#pragma once
// The UI toolkit suites' helpers: two test classes whose handlers write to
// a journal, for scenes on a TestEngine with the toolkit.
//
//   testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
//   HandlerJournal journal{t};
//   ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [...]})"));
//   t.Click({270, 480});
//   EXPECT_EQ(journal.Take(), ...);

#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentClass.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {

// Handlers Ping, Hold and Unhold each add "<object>.<handler>" to the
// journal of the running test; Pick(n) adds "<object>.Pick<n>".
class Listener : public Component {
public:
    static void Describe(ClassBuilder<Listener>& c);
    void Ping() { Note("Ping"); }
    void Hold() { Note("Hold"); }
    void Unhold() { Note("Unhold"); }
    void Pick(int slot) { Note(("Pick" + std::to_string(slot)).c_str()); }

    static inline std::vector<std::string>* journal = nullptr;

protected:
    void Note(const char* handler) {
        if (journal) journal->push_back(gameObject().name() + "." + handler);
    }
};

// A second class with a Ping, journalled as "<object>.Echo".
class Echo : public Component {
public:
    static void Describe(ClassBuilder<Echo>& c);
    void Ping() {
        if (Listener::journal) Listener::journal->push_back(gameObject().name() + ".Echo");
    }
};

// Registers Listener and Echo with `t` and keeps what they write while it
// lives.
class HandlerJournal {
public:
    explicit HandlerJournal(testkit::TestEngine& t);
    ~HandlerJournal() { Listener::journal = nullptr; }
    HandlerJournal(const HandlerJournal&) = delete;
    HandlerJournal& operator=(const HandlerJournal&) = delete;

    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
};

}  // namespace dl::uitest
