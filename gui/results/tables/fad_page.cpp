#include "results/tables/fad_page.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/helpers.hpp"
#include "model/lookup_database.hpp"
#include "model/message_sink.hpp"
#include "model/numbers.hpp"
#include "model/results_record.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace corvane {
namespace {

constexpr double kNull = -999;

QString member(int n) { return QStringLiteral("%,%1,%").arg(n); }

// NTRANS, NTCODE and NTPOINTS of a FAD choice from 0; 0 outside the record's bounds.
int ntrans(const ResultsRecord& r, int choice)
{
    return choice >= 0 && choice < kFadChoices ? r.NTRANS[static_cast<std::size_t>(choice)] : 0;
}
int seriesValue(const std::array<std::int32_t, kFadChoices * kFadSeries>& values, int choice, int series)
{
    const auto at = columnMajorOffset(kSeriesBounds, {choice + 1, series});
    return at ? values[*at] : 0;
}

}  // namespace

BoundQuery fadOptionsQuery(int option, int choice, const ResultsRecord& record, int nEmbedded)
{
    BoundQuery q;
    QStringList conditions{QStringLiteral("(LOption IS NULL OR LOption LIKE ?)"),
                           QStringLiteral("(FADChoice IS NULL OR FADChoice LIKE ?)")};
    q.values << member(option) << member(choice);
    if (choice >= 0) {
        // A choice without FAD results is marked too, so that no stage rows match it: -1 for choice 0,
        // -3 when the installation phase is empty, -4 when the service phase is, -2 for an empty reeling
        // phase before phases that ran.
        int stages = ntrans(record, choice);
        if (stages <= 0) {
            stages = choice == 0 ? -1 : ntrans(record, 2) == 0 ? -3 : ntrans(record, 3) == 0 ? -4 : -2;
        }
        conditions << QStringLiteral("(NTrans_1 IS NULL OR NTrans_1 LIKE ?)");
        q.values << member(stages);
        for (int k = 1; k <= 3; ++k) {
            const int code = seriesValue(record.NTCODE, choice, k);
            if (code > 0) {
                conditions << QStringLiteral("(NTCode_x_%1 IS NULL OR NTCode_x_%1 LIKE ?)").arg(k);
                q.values << member(code);
            }
        }
    }
    conditions << QStringLiteral("(NEmbedded IS NULL OR NEmbedded LIKE ?)");
    q.values << member(nEmbedded);
    q.sql = QStringLiteral("SELECT * FROM FADOptions WHERE ") + conditions.join(QStringLiteral(" AND ")) +
            QStringLiteral(" ORDER BY DisplayOrder, idx");
    return q;
}

FadPage buildFadPage(const std::vector<LookupRecord>& rows, FadPageState& state, MessageSink& sink)
{
    FadPage page;
    state.OptionTable.clear();
    int nextTop = kFadChoiceTextTop;
    int choiceLeft = kFadLeftColumn;
    int notes = 0;
    std::map<int, int> buttonTops;  // FAD choice -> top of its button
    auto place = [&](FadElementKind kind, int index, const QString& caption, int left, int height) {
        page.elements.push_back({kind, index, caption, left, nextTop});
        nextTop += height > 0 ? height + 50 : 0;
    };
    for (const LookupRecord& row : rows) {
        const QString type = row.text(QStringLiteral("Type"));
        const QString caption = row.text(QStringLiteral("Caption"));
        if (type == QLatin1String("Desc")) {
            state.PlotDesc = caption;
        } else if (type == QLatin1String("ChoiceTxt")) {
            if (!caption.isEmpty()) {
                place(FadElementKind::ChoiceText, 0, caption, kFadLeftColumn, kFadChoiceTextHeight);
            }
        } else if (type == QLatin1String("Choice")) {
            QString items = caption;
            bool first = true;
            while (!items.isEmpty()) {
                QString text = TakeToken(items, QStringLiteral(";"));
                const int n = static_cast<int>(roundHalfEven(leadingNumber(TakeToken(text, QStringLiteral(":")))));
                if (text.isEmpty()) {
                    state.CurrentFADChoice = static_cast<std::int16_t>(n);
                    continue;
                }
                const int top = first || !buttonTops.count(n - 1) ? nextTop : buttonTops[n - 1];
                if (first) {
                    nextTop += kFadChoiceButtonHeight + 50;
                }
                page.elements.push_back({FadElementKind::ChoiceButton, n, text, choiceLeft, top});
                buttonTops[n] = top;
                choiceLeft += kFadChoiceButtonWidth + 50;
                first = false;
            }
        } else if (type == QLatin1String("Note")) {
            place(FadElementKind::Note, notes++, caption, kFadLeftColumn, kFadNoteHeight);
        } else if (type == QLatin1String("Pic")) {
            static const std::pair<const char*, FlawFigure> figures[] = {
                {"EmbededFig", FlawFigure::Embedded}, {"SurfaceFig", FlawFigure::Surface},
                {"ThroughFig", FlawFigure::ThroughWall}};
            bool known = false;
            for (const auto& [name, figure] : figures) {
                if (caption == QLatin1String(name)) {
                    place(FadElementKind::Figure, static_cast<int>(figure), caption, kFadFigureLeft, 0);
                    known = true;
                }
            }
            if (!known) {
                sink.show(QStringLiteral("Unknown FlawFigure: ") + caption);
            }
        } else if (type == QLatin1String("Option")) {
            place(FadElementKind::Option, static_cast<int>(state.OptionTable.size()), caption, kFadLeftColumn,
                  kFadOptionHeight);
            state.OptionTable.push_back(
                {row.int16(QStringLiteral("j_Flaw")), row.int16(QStringLiteral("Tip"))});
        } else if (type == QLatin1String("Flaw")) {
            const int selected = state.SelectedFADOption;
            if (selected >= 0 && selected < static_cast<int>(state.OptionTable.size())) {
                state.CurrentFlawStage = state.OptionTable[static_cast<std::size_t>(selected)].flawStage;
                state.CurrentTip = state.OptionTable[static_cast<std::size_t>(selected)].tip;
            }
            if (!row.isNull(QStringLiteral("j_Flaw")) &&
                (row.text(QStringLiteral("j_Flaw")).isEmpty() ||
                 row.int16(QStringLiteral("j_Flaw")) == state.CurrentFlawStage)) {
                state.FlawDesc = caption;
            }
        } else {
            sink.show(QStringLiteral("Unknown FlawType: ") + type + QLatin1Char('=') + caption);
        }
    }
    if (state.OptionTable.empty()) {
        return page;
    }
    if (state.SelectedFADOption > static_cast<int>(state.OptionTable.size()) - 1) {
        state.SelectedFADOption = -1;
    }
    page.drawChart = state.SelectedFADOption >= 0;
    return page;
}

FadPage FADPlotsSetup(AppState& app, FadPageState& state, int listIndex)
{
    state.CurrentRecordIdx = static_cast<std::int16_t>(listIndex + 1);
    if (state.CurrentFADChoice != state.PreviousFADChoice) {
        state.SelectedFADOption = -1;
    }
    state.PreviousFADChoice = state.CurrentFADChoice;
    state.CurrentFlawStage = -1;
    const int r = std::clamp<int>(state.CurrentRecordIdx, 0, kOutputRecordUpper);
    const BoundQuery q =
        fadOptionsQuery(app.results.RESULTSANALYSISTYPE, state.CurrentFADChoice,
                        std::as_const(app.results.OutputRecord)[r], app.stores.integers[CORVANE_I32_Nembedded]);
    std::vector<LookupRecord> rows;
    if (app.lookup) {
        QString error;
        if (auto selected = app.lookup->select(q.sql, q.values, &error)) {
            rows = std::move(*selected);
        } else {
            app.messages().show(QStringLiteral("Unable to read the FAD plot options: ") + error);
        }
    }
    return buildFadPage(rows, state, app.messages());
}

FadChartPoints fadChartPoints(const ResultsRecord& record, int choice, int stage, int tip)
{
    FadChartPoints points;
    if (choice < 0 || choice >= kFadChoices || stage < 1 || stage > kStages || tip < 1 || tip > CORVANE_FRONT_POINTS) {
        return points;
    }
    const int c = choice + 1;
    auto add = [](QList<QPointF>& list, double x, double y) {
        if (x != kNull && y != kNull) {
            list.append(QPointF(x, y));
        }
    };
    for (int p = 1; p <= CORVANE_FAD_CURVE_POINTS; ++p) {
        auto curve = [&](int flaw, int axis) {
            return record.FACCURVES[static_cast<std::size_t>(corvane_fac_curves_index(c, flaw, axis, stage, tip, p))];
        };
        add(points.finalCurve, curve(1, 1), curve(1, 2));
        add(points.initialCurve, curve(2, 1), curve(2, 2));
    }
    const int n = std::clamp<int>(seriesValue(record.NTPOINTS, choice, stage), 0, CORVANE_ASSESS_STEPS);
    for (int q = 1; q <= n; ++q) {
        auto point = [&](int axis) {
            return record.ASSESSPOINT[static_cast<std::size_t>(corvane_assess_point_index(c, axis, stage, tip, q))];
        };
        add(points.assessment, point(1), point(2));
    }
    return points;
}

QString fadChartTitle(const FadPageState& state)
{
    return state.PlotDesc + QStringLiteral(" - ") + state.FlawDesc + QStringLiteral(": Tip ") +
           QString::number(state.CurrentTip);
}

}  // namespace corvane
