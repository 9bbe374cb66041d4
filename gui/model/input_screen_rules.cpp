#include "model/input_screen_rules.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/cell_editing.hpp"
#include "model/control_validation.hpp"
#include "model/display_mask.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/value_stores.hpp"

#include <cmath>

namespace corvane {

void storeBoxEdit(AppState& app, int screen, int index, int tag, const QString& text, const QString& caption)
{
    if (app.LoadingControls.active()) {
        return;
    }
    app.recordChange();
    switch (storeByTag(app.stores, tag, text)) {
    case TagStore::Stored:
        return;
    case TagStore::OutOfRange:
        app.messages().show(QStringLiteral("The value %1 does not fit its whole-number input (-32768 to 32767) "
                                           "and was not stored.")
                                .arg(text.trimmed()));
        return;
    case TagStore::NoElement: {
        static const char* const kCodes[] = {"", "GFDT", "LFDT", "MFDT"};
        QString message = QStringLiteral("Tag value not found, ERR# ") +
                          QString::fromLatin1(screen >= 1 && screen <= 3 ? kCodes[screen] : "") + QString::number(index);
        if (screen == 2) {
            message += QLatin1Char(' ') + caption;
        }
        app.messages().show(message);
        return;
    }
    }
}

bool recordOptionChange(AppState& app, int element, int value)
{
    if (element < 0 || element > kIntegersUpper) {
        return false;
    }
    std::int16_t& stored = app.stores.integers[static_cast<std::size_t>(element)];
    const bool stamp = stored != value && !app.ChangesUnstamped.active();
    if (stamp) {
        app.DataChanged = app.now();
    }
    stored = static_cast<std::int16_t>(value);
    return stamp;
}

void recalculationNotice(AppState& app)
{
    if (app.ResultsLoaded && app.DataChanged > app.ResultsCalculated && !app.ChangesUnstamped.active()) {
        app.setReCalcLbl(true);
    }
}

QString boxDisplayText(const LookupRecord* row, const QString& stored)
{
    if (!row) {
        return stored;
    }
    return maskedDisplayText(row->text(QStringLiteral("Mask")), row->text(QStringLiteral("VariableType")), stored);
}

QString maskedDisplayText(const QString& mask, const QString& variableType, const QString& stored)
{
    const QString type = variableType.toUpper();
    if (mask.isEmpty() || (type != QStringLiteral("DOUBLE") && type != QStringLiteral("INTEGER"))) {
        return stored;
    }
    const std::optional<double> value = parseDecimalText(stored);
    return value ? formatNumberByMask(*value, mask) : stored;
}

std::optional<DisplayMask> gridColumnDisplayMask(const LookupDatabase& lookup, int screen, int code)
{
    const LookupRecord* row = lookup.findControl(screen, code);
    if (!row) {
        return std::nullopt;
    }
    const auto field = [](const LookupRecord& r, const char* name) { return r.text(QString::fromLatin1(name)); };
    DisplayMask own{field(*row, "Mask"), field(*row, "VariableType")};
    if (own.mask.compare(QStringLiteral("General Number"), Qt::CaseInsensitive) != 0 ||
        own.variableType.toUpper() != QStringLiteral("DOUBLE") || screen < 0 ||
        static_cast<std::size_t>(screen) >= FirstGridCode.size()) {
        return own;
    }
    const QString english = field(*row, "EnglishUnits");
    const QString metric = field(*row, "MetricUnits");
    if (english.isEmpty() && metric.isEmpty()) {
        return own;
    }
    for (const LookupRecord& box : lookup.controlsOfScreen(screen)) {
        if (box.int32(QStringLiteral("Code")) < 0 ||
            box.int32(QStringLiteral("Code")) >= FirstGridCode[static_cast<std::size_t>(screen)]) {
            continue;
        }
        if (field(box, "EnglishUnits") == english && field(box, "MetricUnits") == metric &&
            field(box, "VariableType").toUpper() == QStringLiteral("DOUBLE") && !field(box, "Mask").isEmpty()) {
            return DisplayMask{field(box, "Mask"), field(box, "VariableType")};
        }
    }
    return own;
}

void recheckCrackOffsets(AppState& app, ValidationForm* form)
{
    const QString savedMessage = app.LastValidationMessage;
    const std::int16_t savedCode = app.LastValidationCode;
    GridTable& table = app.grids[GridId::InitCrackGrid];
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.columnCount() < 4) {
            break;
        }
        const QString label = table.text(r, 3);
        const QString length = table.text(r, 1);
        if ((label.isEmpty() || label.startsWith(QStringLiteral("FADPlt:"))) && length.size() > 1) {
            table.setCell(r, 3, QStringLiteral("FADPlt:") + length);
        }
        QString ratio = crackRatioText(table.text(r, 0), length);
        app.stores.properties[CORVANE_P63_height] = table.text(r, 0);
        app.stores.properties[CORVANE_P64_twob] = length;
        ValidateControl(app, 52, form, 1, ratio, false);
        if (!app.LastValidationMessage.isEmpty()) {
            break;
        }
        bool failed = false;
        for (int c = 0; c < table.columnCount() && !failed; ++c) {
            QString cell = table.text(r, c);
            ValidateControl(app, static_cast<std::int16_t>(50 + c), form, 1, cell, false);
            failed = !app.LastValidationMessage.isEmpty();
        }
        if (failed) {
            break;
        }
    }
    app.LastValidationMessage = savedMessage;
    app.LastValidationCode = savedCode;
}

}  // namespace corvane
