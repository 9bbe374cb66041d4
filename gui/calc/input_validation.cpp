#include "calc/input_validation.hpp"

#include "calc/control_enabling.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_validation.hpp"
#include "model/display_mask.hpp"
#include "model/grid_commands.hpp"
#include "model/lookup_database.hpp"
#include "model/message_sink.hpp"
#include "model/numbers.hpp"
#include "model/text_box_inventory.hpp"

#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

enum class OrderCheck { None, FirstColumn, EveryColumn };

struct TableCheck {
    GridId table;
    int screen;
    int codeBase;
    int countCode;  // 0: no row-count check
    OrderCheck order;
    const char* orderMessage;
    bool stopInAutomaticMode;
};

constexpr const char* kResidualOrder = "ERROR: XOT values for Residual Stress must be in increasing order.(QVC#014)";

// The tables in the order they are checked (the crack table apart).
constexpr TableCheck kLoadTables[] = {
    {GridId::LoadServiceGrid, 2, 1050, 0, OrderCheck::None, nullptr, true},
    {GridId::LoadInstallGrid, 2, 1040, 0, OrderCheck::None, nullptr, true},
    {GridId::LoadMembraneGrid, 2, 1060, 0, OrderCheck::None, nullptr, true},
    {GridId::LoadPipeGrid, 2, 1070, 0, OrderCheck::None, nullptr, true},
    {GridId::LoadResidualStressGrid, 2, 1085, 0, OrderCheck::FirstColumn, kResidualOrder, false},
    {GridId::LoadReelStrainGrid, 2, 1075, 0, OrderCheck::None, nullptr, true},
    {GridId::LoadRatchetStressGrid, 2, 1150, 0, OrderCheck::None, nullptr, true},
};

constexpr TableCheck kMaterialTables[] = {
    {GridId::MaterialInstallGrid, 3, 1000, -13, OrderCheck::None, nullptr, true},
    {GridId::MaterialServiceGrid, 3, 1020, -16, OrderCheck::FirstColumn,
     "ERROR: Stress values must be in increasing order.(QVC#114)", false},
    {GridId::MaterialInstallGridClad, 3, 1030, -37, OrderCheck::FirstColumn,
     "ERROR: Stress values must be in increasing order.(QVC#214)", false},
    {GridId::MaterialServiceGridClad, 3, 1040, -40, OrderCheck::FirstColumn,
     "ERROR: Stress values must be in increasing order.(QVC#314)", false},
    {GridId::RatchetingGrid, 3, 1050, -50, OrderCheck::EveryColumn,
     "ERROR: Stress / Strain values must be in increasing order.(QVC#514)", false},
    {GridId::RatchetingGridClad, 3, 1060, -60, OrderCheck::FirstColumn,
     "ERROR: Stress values must be in increasing order.(QVC#714)", false},
    {GridId::ReelingPreStrainGrid, 3, 1070, -70, OrderCheck::EveryColumn,
     "ERROR: Stress / Strain values must be in increasing order.(QVC#534)", false},
    {GridId::RatchetPreStrainGrid, 3, 1080, -80, OrderCheck::EveryColumn,
     "ERROR: Stress / Strain values must be in increasing order.(QVC#544)", false},
};

// The ratio h/L of a crack row, worked in single precision and written with at most seven significant
// digits; nothing when L is 0 (the length's own check reports it).
std::optional<QString> ratioText(const QString& h, const QString& l)
{
    const auto height = static_cast<float>(leadingNumber(h));
    const auto length = static_cast<float>(leadingNumber(l));
    if (length == 0.0f) {
        return std::nullopt;
    }
    const float ratio = height / length;
    if (!std::isfinite(ratio)) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(ratio));
    return QString::fromLatin1(text);
}

// Shows every message with the table cell it is about in front.
class PlacedMessages : public MessageSink {
public:
    PlacedMessages(AppState& app, QString place) : app_(app), shown_(app.messages()), place_(std::move(place))
    {
        app_.setMessageSink(*this);
    }
    ~PlacedMessages() override { app_.setMessageSink(shown_); }
    PlacedMessages(const PlacedMessages&) = delete;
    PlacedMessages& operator=(const PlacedMessages&) = delete;

    using MessageSink::show;
    MessageAnswer show(const Message& message) override
    {
        Message placed = message;
        placed.text = place_ + message.text;
        return shown_.show(placed);
    }

private:
    AppState& app_;
    MessageSink& shown_;
    QString place_;
};

QString fadRowsMessage(int rows)
{
    const QString extra = rows == kFadCrackRows + 1 ? QStringLiteral("row %1").arg(rows)
                                                     : QStringLiteral("rows %1 to %2").arg(kFadCrackRows + 1).arg(rows);
    return QStringLiteral("FAD Analysis requires no more than") + signedNumberText(kFadCrackRows) +
           QStringLiteral(" values. The initial-crack table holds %1 rows: delete %2, or switch FAD output off, "
                          "and calculate again.")
               .arg(rows)
               .arg(extra);
}

class Stage {
public:
    explicit Stage(CalculationRun& run)
        : run_(run), app_(run.app()), enabling_(screenEnabling(run.app())), tables_(enabling_.tablesInUse())
    {}

    bool run()
    {
        ValueStores& stores = app_.stores;
        if (stores.NUM2NDVALS < 1) {
            stores.SivControlCount = 0;
        }
        app_.processEvents();
        app_.LastValidationMessage.clear();
        app_.LastValidationCode = -1;
        collected_.clear();
        app_.LastCalculationMessage.clear();

        // Each screen whose checks pass closes, also one the user had open.
        if (!geometry()) {
            return false;
        }
        run_.services().closeScreen(1);
        if (!loads()) {
            return false;
        }
        run_.services().closeScreen(2);
        if (!material()) {
            return false;
        }
        run_.services().closeScreen(3);
        return !(app_.AutoRunMode && !app_.AUTOERROR.isEmpty());
    }

private:
    bool automatic() const { return app_.AutoRunMode; }

    ValidationEnd validate(int code, int screen, QString text)
    {
        return ValidateControl(
            app_, static_cast<std::int16_t>(code), nullptr, static_cast<std::int16_t>(screen), text, true);
    }

    // "Row 3, Cycles per Load Block (service): ": the cell a table check is about, rows counted from 1.
    QString cellPlace(int code, int screen, int row) const
    {
        QString place = QStringLiteral("Row %1").arg(row + 1);
        if (app_.lookup) {
            if (const LookupRecord* control = app_.lookup->openKeptControl(screen, code)) {
                const QString description = control->text(QStringLiteral("Description")).trimmed();
                if (!description.isEmpty()) {
                    place += QStringLiteral(", ") + description;
                }
            }
        }
        return place + QStringLiteral(": ");
    }

    // The check of one table cell: its messages, shown or collected, name the row and the column.
    ValidationEnd validateCell(int code, int screen, const QString& text, int row)
    {
        const QString place = cellPlace(code, screen, row);
        const qsizetype before = app_.AUTOERROR.size();
        ValidationEnd end;
        {
            PlacedMessages placed(app_, place);
            end = validate(code, screen, text);
        }
        if (app_.AUTOERROR.size() > before) {
            app_.AUTOERROR.insert(before, place);
        }
        collect(place);
        return end;
    }

    // The message that the validation left for the calculation, once per message in a row. In automatic
    // mode a warning, which nobody sees on screen, goes with the run's warnings.
    void collect(const QString& place = QString())
    {
        QString& pending = app_.LastCalculationMessage;
        if (!pending.isEmpty() && pending != collected_) {
            run_.CalculationMessages += place + pending + QStringLiteral("\r\n");
            if (automatic() && !app_.AUTOERROR.contains(pending)) {
                run_.AutoRunWarnings << place + pending;
            }
            collected_ = pending;
            pending.clear();
        }
    }

    // In automatic mode every check runs to the end of the stage; interactively an error stops it, as
    // does the progress dialog's Cancel.
    bool stopHolds(ValidationEnd end) const
    {
        return !automatic() &&
               (!app_.LastValidationMessage.isEmpty() || end == ValidationEnd::EndsRun || run_.cancelRequested());
    }

    // An error found by the stage itself: collected in automatic mode, else shown and the run ends.
    bool ownCheckError(const QString& message, int screen)
    {
        app_.LastValidationMessage = message;
        if (automatic()) {
            app_.AUTOERROR += message + QLatin1Char('\t');
            return true;
        }
        if (app_.unloadProgressDialog) {
            app_.unloadProgressDialog();
        }
        app_.messages().show(message, QString::fromLatin1(kUserInputErrorTitle), MessageIcon::Critical);
        run_.services().showScreen(screen, -1);
        return false;
    }

    bool boxWalk(int screen)
    {
        for (const TextBox& box : textBoxes(screen)) {
            if (!enabling_.boxEnabled(screen, box.code)) {
                continue;
            }
            const ValidationEnd end = validate(box.code, screen, textByTag(app_.stores, box.tag));
            collect();
            if (stopHolds(end)) {
                run_.services().showScreen(screen, box.code);
                return false;
            }
        }
        return true;
    }

    bool tableWalk(const TableCheck& check)
    {
        const GridTable& table = app_.grids[check.table];
        for (int r = 0; r <= table.upperRow(); ++r) {
            app_.stores.CurrentGridRow = static_cast<std::int16_t>(r);
            for (int c = 0; c <= table.upperColumn(); ++c) {
                const bool ordered =
                    check.order == OrderCheck::EveryColumn || (check.order == OrderCheck::FirstColumn && c == 0);
                if (ordered && r >= 1) {
                    // A previous cell that is not a number has failed its own check: nothing to compare.
                    const auto previous = parseDecimalText(table.text(r - 1, c));
                    if (previous && !(leadingNumber(table.text(r, c)) > *previous) &&
                        !ownCheckError(QString::fromLatin1(check.orderMessage), check.screen)) {
                        return false;
                    }
                }
                const ValidationEnd end = validateCell(check.codeBase + c, check.screen, table.text(r, c), r);
                if ((check.stopInAutomaticMode || !automatic()) && stopHolds(end)) {
                    run_.services().showScreen(check.screen, -1);
                    return false;
                }
            }
        }
        return true;
    }

    bool inUse(GridId table) const { return tables_[static_cast<std::size_t>(table)]; }

    bool geometry()
    {
        if (!boxWalk(1)) {
            return false;
        }
        if (!enabling_.CrackGridEnabled) {
            return true;
        }
        GridTable& cracks = app_.grids[GridId::InitCrackGrid];
        // The table's commands hold it to 20 rows while FAD output is on; a file may hold more.
        if (app_.stores.integers[CORVANE_I04_NFAD_control] != 0 && cracks.rowCount() > kFadCrackRows &&
            !ownCheckError(fadRowsMessage(cracks.rowCount()), 1)) {
            return false;
        }
        for (int r = 0; r <= cracks.upperRow(); ++r) {
            const QString h = cracks.text(r, 0);
            const QString l = cracks.text(r, 1);
            if (cracks.upperColumn() >= 3) {
                const QString label = cracks.text(r, 3);
                if (l.size() > 1 && (label.isEmpty() || label.startsWith(QStringLiteral("FADPlt:")))) {
                    cracks.setCell(r, 3, QStringLiteral("FADPlt:") + l);
                }
            }
            app_.stores.properties[CORVANE_P63_height] = h;
            app_.stores.properties[CORVANE_P64_twob] = l;
            if (const auto ratio = ratioText(h, l)) {
                if (stopHolds(validateCell(52, 1, *ratio, r))) {
                    return false;  // the Geometry screen stays hidden
                }
            }
            for (int c = 0; c <= cracks.upperColumn(); ++c) {
                if (!crackGridColumnTakesInput(app_.stores, c)) {
                    continue;
                }
                const ValidationEnd end = validateCell(50 + c, 1, cracks.text(r, c), r);
                if (stopHolds(end)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool loads()
    {
        app_.processEvents();
        app_.processEvents();
        const ValueStores& stores = app_.stores;
        if (stores.integers[CORVANE_I60_Nloadvar_mem] + stores.integers[CORVANE_I61_Nloadvar_bend] +
                stores.integers[CORVANE_I62_Nloadvar_press] ==
            0) {
            const QString message = QStringLiteral(
                "Error - All Load Types Specified as Static - Re-enter with at least 1 Load Type specified as "
                "Variable. QVCError#492");
            run_.report(message);  // a plain message box: no icon, the program's own title
            if (!automatic()) {
                run_.services().showScreen(2, -1);
                return false;
            }
        }
        if (!boxWalk(2)) {
            return false;
        }
        for (const TableCheck& check : kLoadTables) {
            if (!inUse(check.table)) {
                continue;
            }
            if (check.table == GridId::LoadResidualStressGrid) {
                const int rows = app_.grids[check.table].rowCount();
                if (rows < 2 &&
                    !ownCheckError(QStringLiteral("ERROR: At least two values required in Stress Variation.(QVC#010)"),
                                   2)) {
                    return false;
                }
                if (rows > 100 &&
                    !ownCheckError(QStringLiteral("ERROR: Maximum values allowed in Stress Variation is 100.(QVC#012)"),
                                   2)) {
                    return false;
                }
            }
            if (!tableWalk(check)) {
                return false;
            }
        }
        return true;
    }

    bool material()
    {
        if (!boxWalk(3)) {
            return false;
        }
        for (const TableCheck& check : kMaterialTables) {
            if (!inUse(check.table)) {
                continue;
            }
            const ValidationEnd end = validate(check.countCode, 3, QString::number(app_.grids[check.table].upperRow()));
            collect();
            if (stopHolds(end)) {
                run_.services().showScreen(3, -1);
                return false;
            }
            if (!tableWalk(check)) {
                return false;
            }
        }
        return true;
    }

    CalculationRun& run_;
    AppState& app_;
    ScreenEnabling enabling_;
    TablesInUse tables_;
    QString collected_;
};

}  // namespace

bool InputValidation::validateInputs(CalculationRun& run) { return Stage(run).run(); }

}  // namespace corvane
