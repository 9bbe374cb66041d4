#pragma once
// LibraryFrm "Fatigue Library": the modal list of the fatigue crack-growth library. OK or a double click
// hands the selected entry's key to the caller; Cancel and Help leave the caller's selection as it was,
// and Help shows the library's help topic.
// The dialog is kept between openings, so the last choice stays selected.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace corvane {

class LookupDatabase;

class LibraryFrm : public QDialog {
    Q_OBJECT
public:
    explicit LibraryFrm(const LookupDatabase& lookup, QWidget* parent = nullptr);

    // Shows the dialog through `showModal`; on OK or a double click with an entry selected,
    // `librarySelection` becomes its key, otherwise it keeps its value.
    void choose(QString& librarySelection, const std::function<void(QDialog&)>& showModal);

    QTreeWidget* list() const { return list_; }
    // Help: shows the topic of the library (set by the screen that opens it); the dialog stays open.
    std::function<void()> helpRequested;
    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();

    QTreeWidget* list_;
    QLabel* hint_;
    std::array<QPushButton*, 3> buttons_{};  // OK, Cancel, Help
    QString* selection_ = nullptr;
};

}  // namespace corvane
