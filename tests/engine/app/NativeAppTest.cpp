/*
 * Plays the part of the window towards the application object by calling its listener interface by
 * hand, and compares the events that come out as one string, so their order and number are checked
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/NativeApp.hpp"

namespace rez {
namespace {

class Heard : public Owner {
public:
    explicit Heard(NativeApp& app) {
        app.events().listen(*this, AppEvent::ACTIVATED, [this] { log += "activated;"; });
        app.events().listen(*this, AppEvent::DEACTIVATED, [this] { log += "deactivated;"; });
        app.events().listen(*this, AppEvent::EXITING, [this] { log += "exiting;"; });
        app.events().listen(*this, AppEvent::BACK_PRESSED, [this] { log += "back;"; });
        app.events().listen(*this, AppEvent::KEY_PRESSED, [this](const KeyPress& key) { log += std::to_string(key.key) + ";"; });
    }
    std::string log;
};

TEST(NativeApp, TurnsWindowNoticesIntoEvents) {
    NativeApp app;
    Heard heard(app);
    WindowListener& asListener = app;
    EXPECT_TRUE(app.active());
    asListener.foregroundChanged(false);
    EXPECT_FALSE(app.active());
    asListener.foregroundChanged(true);
    // A repeated notice is not swallowed: the expected log holds "activated;" twice.
    asListener.foregroundChanged(true);
    asListener.backPressed();
    asListener.keyPressed(97);
    asListener.windowCloseRequested();
    // Closing the window and asking to exit lead to the same event, and between them they may add
    // only one entry.
    app.requestExit();
    EXPECT_TRUE(app.exiting());
    EXPECT_EQ(heard.log, "deactivated;activated;activated;back;97;exiting;") << "exiting is raised once";
}

TEST(NativeApp, WithoutAWindowTheClipboardIsKept) {
    NativeApp app;
    EXPECT_FALSE(app.clipboardText());
    app.setClipboardText("the whole log");
    EXPECT_EQ(app.clipboardText(), "the whole log");
}

}  // namespace
}  // namespace rez
