#pragma once
// Which analysis options use an input: each value box, choice button and table column of the Geometry,
// Loading and Material screens is changed in turn on the base cases of each option that shows it, the
// cases are calculated through the library as the program calculates them, and the option uses the input
// when any result changes. A base case judges only the boxes and tables it has enabled (the choices of
// the screens it was made with), and a choice button only when a value box of its frame is enabled (or
// the frame holds none); one whose results do not follow the pipe's outside diameter judges nothing.
//
// A base case is a bundled example's data with the flaws of its initial-crack table as the primary
// variable and no secondary variable, once with FAD output off and once on; the boxes these leave
// disabled are judged on the example with FAD output on and one choice of the screens made otherwise
// (a J-R law, a stress-strain definition, the residual stress variation and the like), where such a
// case calculates: options without an example of their own take the
// example whose loads they need (2 and 9 the installation example, 4 the reeling example, 10 and 12 the
// ratcheting example). A value v becomes 1.05 v (1 when it is 0); a whole number n becomes n + 1.
// Where the input checks refuse that change, other small changes are tried. A choice button is changed
// by switching its pair to the other button (the inputs the other button opens keep the example's
// values); a table column by scaling every value of the column by 1.05 (by 0.95 where that is refused
// or changes nothing, else adding 1 or taking 1 away). An example without a through-wall
// residual stress is given one falling from its uniform residual stress at x/t 0 to none at x/t 1.
#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace corvane {

class AppState;
class CorvaneLibrary;

namespace input_use {

// The bundled example a base case of `option` is made from (a file name of data/examples).
QString baseExample(int option);

// What kind of input a measured control is.
enum class InputKind { ValueBox, Choice, Column };

// One measured input: its screen (1 Geometry, 2 Loading, 3 Material), its ControlsInfo code, the store
// element it holds (n > 0 properties(n), -n integers(n); a choice button the integers element of its
// pair, -n; a table column 0), the options that show it, its kind, and for a choice button the stored
// switch that selects it, and the frame it sits in (its row's FrameNo).
struct Box {
    int screen = 0;
    int code = 0;
    int element = 0;
    std::set<int> shownBy;
    InputKind kind = InputKind::ValueBox;
    int value = 0;
    int frame = -1;
};
// The value boxes of the three screens as the lookup database of `app` configures them.
std::vector<Box> valueBoxes(const AppState& app);
// Every measured input: the value boxes, then the choice buttons whose pair the stores hold and the
// table columns (a column of text, a label, is none), each with the options that show it.
std::vector<Box> measuredInputs(const AppState& app);

// The results of one calculation in a form that compares whole: every output array of every record, the
// record count and the run's messages. Empty when the run gave no record.
QByteArray calculate(AppState& app, CorvaneLibrary& library, const QString& fadFolder);

// Makes the scenario of `app` the base case of `option`, read from `examplesFolder`. False (with the
// reason) when the example does not read.
bool prepareBase(AppState& app, int option, const QString& examplesFolder, QString* why);

// Changes store element `element` of `app` as the measurement does: attempt 0 a value v to 1.05 v (1
// when 0), a whole number n to n + 1; attempts 1 and 2, tried when the input checks refuse the change
// before, v + 1 and 0.95 v (-1 when 0), n - 1 and n + 2.
void changeElement(AppState& app, int element, int attempt = 0);

// Changes the input `box` of `app` as the measurement does (a value box through changeElement; a choice
// button's pair switched to the other button; a table column scaled by 1.05, at attempt 1 by 0.95, at
// attempts 2 and 3 each value plus and minus 1). False when the attempt has no change to make.
bool changeInput(AppState& app, const Box& box, int attempt = 0);

// The measured use of each input: for each option that shows it and whose base case calculates,
// whether the results changed.
struct BoxUse {
    std::set<int> used;       // results changed
    std::set<int> unchanged;  // results the same in every base case with the box enabled
    std::set<int> unjudged;   // no base case has the box enabled, or none calculates
};

class Measurement {
public:
    // `lookupPath` the built lookup database, `examplesFolder` data/examples, `libraryFolder` the folder
    // of the computation library, `work` a scratch folder for the library's files.
    Measurement(const QString& lookupPath, const QString& examplesFolder, const QString& libraryFolder,
                const QString& work);
    ~Measurement();

    // Measures the given options (all fifteen when empty) and, when `only` is not empty, only the boxes
    // (screen * 10000 + code) listed. Progress lines go to `log` when given.
    std::map<std::pair<int, int>, BoxUse> run(const std::set<int>& options, const std::set<int>& only = {},
                                              void (*log)(const QString&) = nullptr);
    // The options none of whose base cases judges anything, with the reason.
    const std::map<int, QString>& failedBases() const { return failed_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::map<int, QString> failed_;
};

// The committed table: one line per input, "screen<TAB>code<TAB>element<TAB>used<TAB>unchanged<TAB>unjudged",
// the option lists space-separated; lines beginning with "#" are notes.
QString tableText(const std::vector<Box>& boxes, const std::map<std::pair<int, int>, BoxUse>& use);

}  // namespace input_use
}  // namespace corvane
