#include "screens/orvel_frm.hpp"

#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "screens/init_form.hpp"
#include "screens/layout.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

QVBoxLayout* column(QWidget* frame)
{
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(twipsToPixels(*frame, 60));
    return layout;
}

}  // namespace

Orvel_Frm::Orvel_Frm(AppState& app, ScreenHost* host, QWidget* parent)
    : InputScreen(app, 4, host, parent), rules_(app, *this)
{
    setObjectName(QStringLiteral("Orvel_Frm"));
    resize(twipsToPixels(*this, 9150), twipsToPixels(*this, 9225));

    auto* form = new QVBoxLayout(this);
    form->setSizeConstraint(QLayout::SetMinimumSize);

    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = addLabel(this, ctl::kLabel1, 0, QStringLiteral("Analysis Title:"));
    AnalysisTitleTxt = new QLineEdit(this);
    AnalysisTitleTxt->setToolTip(QStringLiteral("Enter a title for the analysis to be used on outputs"));
    AnalysisTitleTxt->setMinimumWidth(twipsToPixels(*this, 6000));
    registerControl(ctl::kAnalysisTitleTxt, 0, AnalysisTitleTxt);
    titleLabel->setBuddy(AnalysisTitleTxt);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(AnalysisTitleTxt, 1);
    form->addLayout(titleRow);

    // Option 0 stands for no option chosen: selectable, never seen.
    OptionsFrame = addFrame(this, ctl::kOptionsFrame, 0, QStringLiteral("Analysis Options"));
    auto* options = column(OptionsFrame);
    for (int i = 0; i <= kLastAnalysisOption; ++i) {
        Orvel_Opb[std::size_t(i)] =
            addOption(OptionsFrame, ctl::kOrvelOpb, i, app.AnalysisOptionTitles[std::size_t(i)]);
        if (i == 0) {
            Orvel_Opb[0]->hide();
        } else {
            options->addWidget(Orvel_Opb[std::size_t(i)]);
        }
    }
    form->addWidget(OptionsFrame);

    // The two sub-choices side by side, level with each other; both hidden until an option offers one.
    auto* subRow = new QHBoxLayout;
    Frame1[0] = addFrame(this, ctl::kFrame1, 0, QStringLiteral("Crack Transitioning"));
    auto* transitions = column(Frame1[0]);
    for (int i = 0; i <= 2; ++i) {
        Option1[std::size_t(i)] =
            addOption(Frame1[0], ctl::kOption1, i, QString::fromLatin1(kCrackTransitioningCaptions[std::size_t(i)]));
        transitions->addWidget(Option1[std::size_t(i)]);
    }
    Frame1[1] = addFrame(this, ctl::kFrame1, 1, QStringLiteral("Reeling History"));
    auto* reeling = column(Frame1[1]);
    Option2[2] = addOption(Frame1[1], ctl::kOption2, 2, QStringLiteral("No Prior Reeling"));
    Option2[3] = addOption(Frame1[1], ctl::kOption2, 3, QStringLiteral("Residual Stress Present Due to Reeling"));
    reeling->addWidget(Option2[2]);
    reeling->addWidget(Option2[3]);
    reeling->addStretch(1);
    subRow->addWidget(Frame1[0]);
    subRow->addWidget(Frame1[1]);
    subRow->addStretch(1);
    Frame1[0]->hide();
    Frame1[1]->hide();
    form->addLayout(subRow);

    FADFrame = addFrame(this, ctl::kFADFrame, 2, QStringLiteral("FAD Plots"));
    auto* fad = column(FADFrame);
    FADOption[1] = addOption(FADFrame, ctl::kFADOption, 1,
                             QStringLiteral("Show Results as Level 3C (J-based) Failure Assessment Diagrams (FAD)"));
    FADOption[0] = addOption(FADFrame, ctl::kFADOption, 0, QStringLiteral("Don't show FADs"));
    FADLbl = addLabel(FADFrame, ctl::kFADLbl, 0, QString::fromLatin1(kFadOutputNote));
    FADLbl->setWordWrap(true);
    FADLbl->hide();
    fad->addWidget(FADOption[1]);
    fad->addWidget(FADOption[0]);
    fad->addWidget(FADLbl);
    form->addWidget(FADFrame);
    form->addStretch(1);

    setOptionHandler(ctl::kOrvelOpb, [this](int i) { Orvel_Opb_Click(i); });
    setOptionHandler(ctl::kOption1, [this](int i) { Option1_Click(i); });
    setOptionHandler(ctl::kOption2, [this](int i) { Option2_Click(i); });
    setOptionHandler(ctl::kFADOption, [this](int i) { FADOption_Click(i); });
    connect(AnalysisTitleTxt, &QLineEdit::textChanged, this, [this](const QString& text) { rules_.titleChanged(text); });
}

// ---- AnalysisOptionsView ----

void Orvel_Frm::unloadResultsWindow() { host().unloadResultsWindow(); }

void Orvel_Frm::unloadFadWindow() { host().unloadFadWindow(); }

void Orvel_Frm::hideVariablesScreen()
{
    if (InputScreen* variables = host().analysisScreen()) {
        auto* window = qobject_cast<QMdiSubWindow*>(variables->parentWidget());
        (window ? static_cast<QWidget*>(window) : variables)->hide();
    }
}

void Orvel_Frm::unloadLoadsScreen() { host().unloadScreen(2); }

void Orvel_Frm::hideSubFrames()
{
    Frame1[0]->hide();
    Frame1[1]->hide();
}

void Orvel_Frm::showCrackTransitioning()
{
    Frame1[0]->show();
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        Option1[i]->setText(QString::fromLatin1(kCrackTransitioningCaptions[i]));
    }
    Option1[1]->setEnabled(true);
    Option1[2]->setEnabled(true);
    Option1[2]->show();
}

void Orvel_Frm::lockCrackTransitioning()
{
    Option1[1]->setEnabled(false);
    Option1[2]->setEnabled(false);
    Option1[2]->hide();
}

void Orvel_Frm::showReelingHistory()
{
    Frame1[1]->show();
    Option2[3]->setEnabled(true);
}

void Orvel_Frm::lockReelingHistory() { Option2[3]->setEnabled(false); }

void Orvel_Frm::selectCrackTransitioning(int index) { selectOption(ctl::kOption1, index); }

void Orvel_Frm::selectReelingHistory(int index) { selectOption(ctl::kOption2, index); }

void Orvel_Frm::showFadCommands(bool visible)
{
    FADLbl->setVisible(visible);
    if (app().scenarioHooks.showFadCommands) {
        app().scenarioHooks.showFadCommands(visible);
    }
}

void Orvel_Frm::updateVariableCaptions() { UpdateVariableCaptions(app(), *this); }

void Orvel_Frm::updateNavigationState()
{
    if (app().scenarioHooks.updateNavigationState) {
        app().scenarioHooks.updateNavigationState();
    }
}

}  // namespace corvane
