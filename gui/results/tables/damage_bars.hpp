#pragma once
// The damage bar charts of one results record: the modes the record offers (one per flaw stage), which of
// the height and length charts have damage to show, the load steps with the largest damage of a mode,
// and the reeling-life summary of option 4.
#include "model/grid_table.hpp"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

struct ResultsRecord;

inline constexpr int kMaxBars = 1000;  // one bar per load step at most

// The modes of a record by option position 0..2 (position 3 is never used): the flaw stage shown (-1
// none), the caption and the note on how the stage ended.
struct DamageModes {
    std::array<std::int16_t, 4> stage{-1, -1, -1, -1};
    std::array<QString, 4> caption;
    std::array<QString, 4> note;
};

// With crack transitioning each stage that the record reached takes the next position, captioned by its
// crack code and noted with the period of its transition, failure or run-out; without it stage d takes
// position d - 1 with an empty note.
DamageModes damageModes(const ResultsRecord& record, bool transitioning);

// Whether the height and the length chart of a stage (1..3) have a load step to show: a damage other than
// 0 that differs from the one it is compared with at the same step, the height from the previous stage's
// (stage 1: any), the length of stage 1 from stage 2's (later stages: any).
struct DamageCharts {
    bool height = false;
    bool length = false;
};
DamageCharts damageCharts(const ResultsRecord& record, int stage);

// The bar count a text asks for: its leading number to the nearest whole number, 5 below 1, at most 1000.
std::int16_t barCountFromText(const QString& text);

// The bar table of a stage: row 0 "Subsetname", then the `count` load steps with the largest damage in
// step order, each with its step number and damage (equal damages prefer the later step); the steps
// without damage after the last damaged one are cut, those before it stay. No row after row 0 when the
// stage has no damage.
GridTable damageBarTable(const ResultsRecord& record, int stage, bool length, int count);

// The bar chart's subtitle: "Height " or "Length ", the caption, and the note in parentheses.
QString damageSubtitle(bool length, const QString& caption, const QString& note);

// The reeling-life summary of option 4: per stage, the transition, failure or run-out and the reel number
// it occurred at (columns 0 and 1); no row for a stage that did none of them.
GridTable reelingSummary(const ResultsRecord& record);

}  // namespace corvane
