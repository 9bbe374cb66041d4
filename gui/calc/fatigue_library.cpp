#include "calc/fatigue_library.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"

#include <algorithm>

namespace corvane {

namespace {

constexpr std::array<LibraryChoiceButton, 11> kChoiceButtons{{
    {3, {15, 13, 16, 14, 17}, {48, 49, 51, 50, 52}},
    {7, {22, 20, 23, 21, 24}, {71, 72, 74, 73, 75}},
    {9, {27, 25, 28, 26, 29}, {76, 77, 79, 78, 80}},
    {5, {-1, -1, -1, 18, 19}, {-1, -1, -1, 21, 22}},
    {12, {41, 39, 42, 40, 43}, {23, 24, 26, 25, 27}},
    {14, {46, 44, 47, 45, 48}, {53, 54, 56, 55, 57}},
    {16, {51, 49, 52, 50, 53}, {58, 59, 61, 60, 62}},
    {32, {-1, -1, -1, 364, 365}, {-1, -1, -1, 21, 22}},
    {43, {407, 405, 408, 406, 409}, {225, 226, 228, 227, 229}},
    {45, {412, 410, 413, 411, 414}, {230, 231, 233, 232, 234}},
    {47, {417, 415, 418, 416, 419}, {235, 236, 238, 237, 239}},
}};

constexpr std::array<const char*, 5> kColumns{"DeltaK", "ALow", "MLow", "AHigh", "MHigh"};

}  // namespace

QString fatigueLibraryKey(int idx)
{
    return QStringLiteral("id") + QStringLiteral("%1").arg(idx, 3, 10, QLatin1Char('0'));
}

std::vector<FatigueLibraryEntry> fatigueLibraryEntries(const LookupDatabase& lookup)
{
    std::vector<FatigueLibraryEntry> entries;
    const auto rows = lookup.select(
        QStringLiteral("SELECT idx, Category, SubCategory, FatigueCurve FROM FatigueLibray ORDER BY OrderCode, idx"));
    if (!rows) {
        return entries;
    }
    for (const LookupRecord& row : *rows) {
        entries.push_back({fatigueLibraryKey(row.text(QStringLiteral("idx")).toInt()),
                           row.text(QStringLiteral("Category")), row.text(QStringLiteral("SubCategory")),
                           row.text(QStringLiteral("FatigueCurve"))});
    }
    return entries;
}

const LibraryChoiceButton* libraryChoiceButton(int button)
{
    const auto found = std::find_if(kChoiceButtons.begin(), kChoiceButtons.end(),
                                    [button](const LibraryChoiceButton& b) { return b.button == button; });
    return found == kChoiceButtons.end() ? nullptr : &*found;
}

std::optional<std::vector<LibraryBoxText>> fatigueLibraryConstants(AppState& app, int button, const QString& selection)
{
    const LibraryChoiceButton* target = libraryChoiceButton(button);
    if (!target || selection.isEmpty() || !app.lookup) {
        return std::nullopt;
    }
    // The key's number, bound as a value: the key never becomes part of the statement.
    bool isNumber = false;
    const int idx = selection.mid(2).trimmed().toInt(&isNumber);
    std::optional<std::vector<LookupRecord>> rows;
    if (isNumber) {
        rows =
            app.lookup->select(QStringLiteral("SELECT * FROM FatigueLibray WHERE idx = ? ORDER BY OrderCode"), {idx});
    }
    if (!rows || rows->empty()) {
        app.messages().show(QStringLiteral("Library entry not found: ") + selection +
                            QStringLiteral(" ErrorCode#MFCB001"));
        return std::nullopt;
    }
    const LookupRecord& row = rows->front();
    const QString suffix =
        app.stores.integers[CORVANE_I01_munits] != 0 ? QStringLiteral("Metric") : QStringLiteral("English");
    std::vector<LibraryBoxText> texts;
    for (std::size_t k = 0; k < kColumns.size(); ++k) {
        if (target->boxes[k] < 0) {
            continue;
        }
        const QString column = QString::fromLatin1(kColumns[k]) + suffix;
        if (row.isNull(column)) {
            app.messages().show(QStringLiteral("Library entry ") + selection +
                                QStringLiteral(" lacks constants this frame needs; nothing copied."));
            return std::nullopt;
        }
        texts.push_back({target->boxes[k], target->elements[k], row.text(column)});
    }
    return texts;
}

}  // namespace corvane
