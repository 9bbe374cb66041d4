#pragma once
// The real main window over the faked services, its menus and buttons driving the commands.
#include "commands_fakes.hpp"

#include "frame/corvane_frm.hpp"

#include <memory>

namespace corvane_test {

class MainWindowFixture : public CommandsFixture {
protected:
    MainWindowFixture()
    {
        window = std::make_unique<Corvane_Frm>(app);
        // The commands of these tests drive the real window.
        windowCommands = std::make_unique<FrameCommands>(app, *window, dialog, registry, results, engine, help);
        window->attach(*windowCommands);
        window->quit = [this] { ++quits; };
    }
    std::unique_ptr<Corvane_Frm> window;
    std::unique_ptr<FrameCommands> windowCommands;
    int quits = 0;
};

}  // namespace corvane_test
