/*
 * Binds handler names to the methods of the two journalling classes, registers both classes with
 * the engine, and points the shared static journal at one object's lines, so the HandlerJournal
 * built last receives every entry.
 */
#include "tests/platform/ui/handler_journal.h"

namespace dl::uitest {

void Listener::Describe(ClassBuilder<Listener>& c) {
    c.Handler("Ping", &Listener::Ping)
        .Handler("Hold", &Listener::Hold)
        .Handler("Unhold", &Listener::Unhold)
        .Handler("Pick", &Listener::Pick);
}

void Echo::Describe(ClassBuilder<Echo>& c) { c.Handler("Ping", &Echo::Ping); }

HandlerJournal::HandlerJournal(testkit::TestEngine& t) {
    t.registry().Register<Listener>("Listener");
    t.registry().Register<Echo>("Echo");
    Listener::journal = &lines_;
}

}  // namespace dl::uitest
