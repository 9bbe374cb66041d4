#include "results/window_parts.hpp"

#include "model/app_state.hpp"
#include "results/chart_facade.hpp"
#include "results/results_host.hpp"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace corvane {

QPushButton* makeButton(QWidget* parent, const QString& caption, int widthTwips)
{
    auto* button = new QPushButton(caption, parent);
    button->setMinimumWidth(twips(widthTwips));
    button->setAutoDefault(false);
    return button;
}

void proposeScenarioFolder(const AppState& app, ChartView& chart)
{
    chart.setDocumentFolder([&app] {
        return app.ScenarioPath.trimmed().isEmpty() ? QString() : QFileInfo(app.ScenarioPath).absolutePath();
    });
}

QHBoxLayout* commandRow(const QList<QWidget*>& left, QWidget* right)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : left) {
        row->addWidget(w);
    }
    row->addStretch();
    row->addWidget(right);
    return row;
}

ResultsChildWindow::ResultsChildWindow(AppState& app, ResultsHost& host, int helpTopic, bool& loaded, QWidget* parent)
    : QWidget(parent), app_(app), host_(host), helpTopic_(helpTopic), loaded_(loaded)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(twips(2000), twips(2000));
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this,
            [this] { host_.openHelpTopic(helpTopicFor(focusWidget(), app_.HelpContextId, this)); });
    app_.HelpContextId = helpTopic_;
    loaded_ = true;
}

ResultsChildWindow::~ResultsChildWindow() { loaded_ = false; }

bool ResultsChildWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        app_.HelpContextId = helpTopic_;
    }
    return QWidget::event(event);
}

}  // namespace corvane
