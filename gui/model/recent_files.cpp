#include "model/recent_files.hpp"

#include "model/helpers.hpp"
#include "text/text_file.hpp"

namespace corvane {
namespace {

QString freeSlot(int slot) { return u'&' + QString::number(slot + 1); }

QString& entry(AppState& app, int slot) { return app.RecentFiles[static_cast<std::size_t>(slot)]; }

}  // namespace

void AddRecentFile(AppState& app, const QString& path)
{
    const QString trimmed = trimBlanks(path);
    if (trimmed.isEmpty()) {
        return;
    }
    int reuse = kRecentFileSlots - 1;
    for (int slot = 0; slot < kRecentFileSlots; ++slot) {
        const QString& e = entry(app, slot);
        if (e.size() == 2 || trimBlanks(e.mid(2)).compare(trimmed, Qt::CaseInsensitive) == 0) {
            if (slot == 0 && e.size() != 2) {
                return;  // already at the top
            }
            reuse = slot;
            break;
        }
    }
    for (int s = reuse - 1; s >= 0; --s) {
        entry(app, s + 1) = freeSlot(s + 1) + entry(app, s).mid(2);
    }
    for (int slot = kRecentFileSlots - 1; slot > reuse; --slot) {
        if (entry(app, slot).mid(3).isEmpty()) {
            entry(app, slot) = freeSlot(slot);
        }
    }
    entry(app, 0) = QStringLiteral("&1 ") + trimmed;
}

void RefreshRecentFiles(AppState& app)
{
    int kept = 0;
    for (int slot = 0; slot < kRecentFileSlots; ++slot) {
        const QString e = trimBlanks(entry(app, slot));
        if (e.size() <= 2) {
            continue;
        }
        const QString path = e.mid(3);
        if (PathExists(path, 0)) {
            entry(app, kept) = freeSlot(kept) + u' ' + path;
            ++kept;
        }
    }
    for (int slot = kept; slot < kRecentFileSlots; ++slot) {
        entry(app, slot) = freeSlot(slot);
    }
}

bool recentFileShown(const AppState& app, int slot)
{
    return slot >= 0 && slot < kRecentFileSlots && !app.RecentFiles[static_cast<std::size_t>(slot)].mid(3).isEmpty();
}

}  // namespace corvane
