#pragma once
// The settings file Corvane.ini: the main window's placement, the folders, the last scenario, the
// output path, the start-up wait choice and the recent files. Read once at start-up, written once at
// Exit. Plain text, one "KEY = value" per line.
#include "model/app_state.hpp"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// The main window's normal (restored) rectangle in twips and its window state (0 normal, 1 minimised,
// 2 maximised).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::int16_t windowState = 0;
};

// What the settings file reads from and writes to the windows, implemented by the frame.
class SettingsWindows {
public:
    virtual ~SettingsWindows() = default;
    // The main window's placement as the platform reports it (normal rectangle converted to twips).
    virtual WindowPlacement placement() const = 0;
    // Places the main window: the rectangle first, then the window state. Each value the file gave;
    // missing or refused values are left as they are.
    virtual void setPlacement(const std::optional<int>& left, const std::optional<int>& top,
                              const std::optional<int>& width, const std::optional<int>& height,
                              const std::optional<std::int16_t>& windowState) = 0;
    // The about window: its "Do not wait at startup" box takes the value and is enabled; its close timer
    // runs when the value is not 0.
    virtual void startupWaitRead(std::int16_t) {}
    // Keeps only the recent files that still exist and refreshes the recent-file menu items.
    virtual void refreshRecentFiles() {}
    // Wait pointer while the file is read or written.
    virtual void setBusy(bool) {}
};

// Reads the settings at `path` into `app` (folders, scenario and output path, start-up wait, recent
// files) and places the main window. A missing file reports R_INI1 and maximises the window; a line with
// an unknown key reports R_INI2 and is skipped; it and every other line that names no setting (a note, a
// comment) are kept in IniLinesNotTaken.
void ReadIniFile(AppState& app, SettingsWindows& windows, const QString& path);

// Writes the settings to `path`, the lines the read did not take last, as they were; replacing the file only once it is written whole; a failure reports
// S_INI1 and leaves the previous file.
void WriteIniFile(AppState& app, SettingsWindows& windows, const QString& path);

}  // namespace corvane
