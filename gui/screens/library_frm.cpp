/*
 * Shows the fatigue library as a three-column list and gives the caller the key of the row picked.
 * The constructor fills the list from the lookup database and hides each row's key in its first
 * column. The public choose() lends the caller's string to the dialog for one modal run, and the
 * private choose() writes to it on OK or a double click. Positions are given in twips and laid out
 * by hand in resizeEvent().
 */
#include "screens/library_frm.hpp"

#include "calc/fatigue_library.hpp"
#include "model/control_names.hpp"
#include "model/lookup_database.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace corvane {

namespace {

// There are 1440 twips to an inch, so at 96 dpi a pixel is 15 twips and 6000 twips become 400
// pixels.
int pixels(const QWidget& widget, int twips)
{
    return qRound(static_cast<double>(twips) * widget.logicalDpiX() / 1440.0);
}

}  // namespace

LibraryFrm::LibraryFrm(const LookupDatabase& lookup, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), hint_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Fatigue Library"));
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    setMinimumSize(pixels(*this, 6000), pixels(*this, 5000));
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent() does
    // not meet the buttons before they are created below.
    resize(pixels(*this, 11880), pixels(*this, 5000));

    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("Fatigue Category"), QStringLiteral("SubCategory"), QStringLiteral("Fatigue Curve")});
    list_->setSortingEnabled(false);
    for (const FatigueLibraryEntry& entry : fatigueLibraryEntries(lookup)) {
        auto* item = new QTreeWidgetItem(list_, {entry.category, entry.subCategory, entry.curve});
        item->setData(0, Qt::UserRole, entry.key);
    }
    // The designed widths, widened where a column's texts need more in the font in use: the
    // subcategory is what tells curves of one category apart.
    const int width = pixels(*this, 11445);
    const int padding = 2 * list_->fontMetrics().averageCharWidth();
    const auto needed = [this, padding](int column) {
        int widest = list_->header()->sectionSizeHint(column);
        for (int row = 0; row < list_->topLevelItemCount(); ++row) {
            widest = std::max(widest, list_->fontMetrics().horizontalAdvance(list_->topLevelItem(row)->text(column)));
        }
        return widest + padding;
    };
    const int subCategory = std::max(width / 7, needed(1));
    // At 96 dpi width is 763, so the subcategory gets at least 109 and the category at most 490.
    // If columns 1 and 2 need 150 and 200, the category takes the remaining 413, or more if its
    // own texts need it.
    const int category = std::min(width * 45 / 70, std::max(needed(0), width - subCategory - needed(2)));
    list_->setColumnWidth(0, category);
    list_->setColumnWidth(1, subCategory);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });

    const std::array<QString, 3> captions{QStringLiteral("&OK"), QStringLiteral("&Cancel"), QStringLiteral("&Help")};
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        buttons_[k] = new QPushButton(captions[k], this);
        buttons_[k]->setObjectName(QStringLiteral("CmdBtn%1").arg(k));
    }
    buttons_[0]->setDefault(true);
    connect(buttons_[0], &QPushButton::clicked, this, [this] { choose(); });
    connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
    // Help shows the topic and leaves the dialog and the choice as they are.
    connect(buttons_[2], &QPushButton::clicked, this, [this] {
        if (helpRequested) {
            helpRequested();
        }
    });
    hint_->setObjectName(ctl::kLabel1);
    hint_->setText(QStringLiteral("(choose item and click OK or simply dblclick item)"));
}

void LibraryFrm::choose(QString& librarySelection, const std::function<void(QDialog&)>& showModal)
{
    // The pointer is valid only while showModal runs, so showModal must block until the dialog
    // closes; a choice made later would find null and store nothing.
    selection_ = &librarySelection;
    showModal(*this);
    selection_ = nullptr;
}

void LibraryFrm::choose()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (item && selection_) {
        *selection_ = item->data(0, Qt::UserRole).toString();
    }
    // The dialog also accepts when no row is current; the caller's string then keeps its value.
    accept();
}

void LibraryFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int margin = pixels(*this, 210);
    list_->setGeometry(margin, pixels(*this, 180), std::max(0, w - pixels(*this, 555)),
                       std::max(0, h - pixels(*this, 1500)));
    const int top = h - pixels(*this, 1000);
    const QSize size(pixels(*this, 1500), pixels(*this, 400));
    buttons_[0]->setGeometry(QRect(QPoint(w - pixels(*this, 2000), top), size));
    buttons_[1]->setGeometry(QRect(QPoint(w - pixels(*this, 4000), top), size));
    buttons_[2]->setGeometry(QRect(QPoint(margin, top), size));
    // The hint fills the gap between Help and Cancel, less a margin on both sides. At the minimum
    // width of 6000 twips the gap comes out at -130, hence the clamp to zero.
    hint_->setGeometry(margin + size.width() + margin, top,
                       std::max(0, w - pixels(*this, 4000) - (margin + size.width() + 2 * margin)), size.height());
}

}  // namespace corvane
