// The input screens inside the main window: the navigation buttons and menu items open them through
// their adapters, the commands close them, switching child windows activates them; and the main
// window's services to the screens (help, pictures, status line, modal dialogs, pop-up chart and table).
#include "main_window_fixture.hpp"
#include "corvane.h"
#include "frame/frame_names.hpp"

#include "calc/corvane_library.hpp"
#include "frame/frame_screen_host.hpp"
#include "frame/help_viewer.hpp"
#include "frame/screen_forms.hpp"
#include "model/control_names.hpp"
#include "model/scenario_file.hpp"
#include "model/screen_config_maps.hpp"
#include "results/chart_facade.hpp"
#include "results/popup_windows.hpp"
#include "results/results_host.hpp"
#include "screens/analysis_frm.hpp"
#include "screens/cell_edit.hpp"
#include "screens/geometry_frm.hpp"
#include "screens/grid_panel.hpp"
#include "screens/library_frm.hpp"
#include "screens/loads_frm.hpp"
#include "screens/material_frm.hpp"
#include "screens/orvel_frm.hpp"
#include "screens/scf_equation.hpp"
#include "screens/values_dialog.hpp"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTreeWidget>

#include <memory>
#include <vector>
#include <QPointer>

using namespace corvane_test;

namespace {

class ScreensInMainWindow : public MainWindowFixture {
protected:
    ScreensInMainWindow()
    {
        registry.placeChild = [this](QWidget* child) { window->showChild(child); };
        host = std::make_unique<FrameScreenHost>(app, *window, help, registry, results, &library);
        host->showModal = [this](QDialog& d) {
            modals << d.windowTitle();
            if (onModal) {
                onModal(d);
            }
        };
        // The screens of the program's table.
        screenForms = std::make_unique<InputScreenForms>(registry, app, *host, library);
        screenForms->followActivation(*window->mdiArea());
        app.stores.integers[CORVANE_I02_ioption] = 1;
        window->show();
    }
    ~ScreensInMainWindow() override { screenForms.reset(); }

    Orvel_Frm* optionsScreen() const
    {
        return qobject_cast<Orvel_Frm*>(registry.form(ChildWindow::Options)->formWidget());
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
    std::unique_ptr<FrameScreenHost> host;
    std::unique_ptr<InputScreenForms> screenForms;
    QStringList modals;
    std::function<void(QDialog&)> onModal;
};

TEST_F(ScreensInMainWindow, TheGeometryScreenOpensInItsChildWindow)
{
    app.lookup = openBuiltLookup();
    registry.show(ChildWindow::Geometry);
    auto* screen = qobject_cast<Geometry_Frm*>(registry.form(ChildWindow::Geometry)->formWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app.GeometryLoaded);
    EXPECT_EQ(app.HelpContextId, 500);
    ASSERT_NE(window->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), screen);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "Geometry");
    registry.unloadIfLoaded(ChildWindow::Geometry);
    EXPECT_FALSE(app.GeometryLoaded);
}

TEST_F(ScreensInMainWindow, ASaveStoresTheCellStillInTheEditorOfALoadedScreen)
{
    app.lookup = openBuiltLookup();
    GridTable& cracks = app.grids[GridId::InitCrackGrid];
    cracks.redim(0, 2);
    cracks.setCell(0, 1, QStringLiteral("20"));
    ASSERT_TRUE(app.scenarioHooks.commitGridEdits);
    app.scenarioHooks.commitGridEdits(1);  // not loaded: nothing happens

    registry.show(ChildWindow::Geometry);
    auto* screen = qobject_cast<Geometry_Frm*>(registry.form(ChildWindow::Geometry)->formWidget());
    ASSERT_NE(screen, nullptr);
    GridPanel& grid = screen->crackGrid();
    const QModelIndex cell = grid.model().index(0, 1);
    grid.view()->setCurrentIndex(cell);
    grid.view()->edit(cell);
    ASSERT_NE(grid.delegate().openEditor(), nullptr);
    grid.delegate().openEditor()->setText(QStringLiteral("35"));

    app.scenarioHooks.commitGridEdits(2);  // another screen's grids: the edit stays open
    EXPECT_EQ(cracks.text(0, 1), QStringLiteral("20"));
    app.scenarioHooks.commitGridEdits(1);
    EXPECT_EQ(cracks.text(0, 1), QStringLiteral("35"));
    EXPECT_EQ(grid.delegate().openEditor(), nullptr);
    registry.unloadIfLoaded(ChildWindow::Geometry);

    screenForms.reset();
    EXPECT_FALSE(app.scenarioHooks.commitGridEdits);
}

TEST_F(ScreensInMainWindow, NavigationButtonAndMenuOpenTheOptionsScreenOnce)
{
    app.GeometryLoaded = app.LoadsLoaded = app.MaterialLoaded = true;
    window->navButton(0)->click();
    Orvel_Frm* screen = optionsScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app.OptionsLoaded);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = window->mdiArea()->subWindowList()[0];
    EXPECT_EQ(sub->widget(), screen);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->windowTitle(), "Analysis Options");
    EXPECT_TRUE(screen->controlAs<QRadioButton>(ctl::kOrvelOpb, 1)->isChecked());
    EXPECT_EQ(app.HelpContextId, 300);

    // Its first activation ran the option handling for the stored option: the reeling reset closed the
    // Loads screen and the navigation update the other input screens (all screens of the program's table,
    // not logged); nothing was stamped.
    EXPECT_FALSE(app.LoadsLoaded);
    EXPECT_FALSE(app.GeometryLoaded);
    EXPECT_FALSE(app.MaterialLoaded);
    EXPECT_TRUE(log.filter("unload").isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(app.DataChanged, 0);

    window->command(frame_names::kOptions)->trigger();
    EXPECT_EQ(optionsScreen(), screen);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // FAD output on the screen shows the main window's FAD commands; the status line follows the option.
    screen->controlAs<QRadioButton>(ctl::kFADOption, 1)->click();
    EXPECT_TRUE(window->navButton(8)->isVisibleTo(window.get()));
    EXPECT_TRUE(window->command(frame_names::kFadPlots)->isVisible());
    screen->controlAs<QRadioButton>(ctl::kOrvelOpb, 2)->click();
    EXPECT_TRUE(window->statusLine()->text().startsWith(app.optionTitle(2)));

    // Calculate unloads the screen: the widget, its child window and its flag go.
    windowCommands->Calc_menu_Click();
    EXPECT_FALSE(app.OptionsLoaded);
    EXPECT_EQ(optionsScreen(), nullptr);
    flushDeletes();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    // Opened again: a new screen, loaded from the stores.
    window->navButton(0)->click();
    ASSERT_NE(optionsScreen(), nullptr);
    EXPECT_TRUE(optionsScreen()->controlAs<QRadioButton>(ctl::kOrvelOpb, 2)->isChecked());
}

TEST_F(ScreensInMainWindow, TheMaterialScreenOfTheTableOpensMaximisedAndLoaded)
{
    registry.show(ChildWindow::Material);
    auto* screen = qobject_cast<Material_Frm*>(registry.form(ChildWindow::Material)->formWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app.MaterialLoaded);
    EXPECT_EQ(app.HelpContextId, 631);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->subWindowList()[0]->widget(), screen);
    EXPECT_TRUE(window->mdiArea()->subWindowList()[0]->isMaximized());
    EXPECT_EQ(window->mdiArea()->subWindowList()[0]->windowTitle(), "Material");
    registry.unloadIfLoaded(ChildWindow::Material);
    EXPECT_FALSE(app.MaterialLoaded);
}

TEST_F(ScreensInMainWindow, TheLoadsScreenOpensAsAChildWindowAndShowsItsScaledSpectrum)
{
    app.stores.integers[CORVANE_I02_ioption] = 2;
    app.grids[GridId::LoadServiceGrid].redim(0, 6);
    registry.show(ChildWindow::Loads);
    auto* screen = qobject_cast<Loads_Frm*>(registry.form(ChildWindow::Loads)->formWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app.LoadsLoaded);
    EXPECT_EQ(app.HelpContextId, 700);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->subWindowList()[0]->windowTitle(), "Loads");

    // Its spectrum button reaches the library and the main window's table window.
    app.stores.properties[CORVANE_P42_smean_factor] = QStringLiteral("1");
    app.stores.properties[CORVANE_P43_cyclic_factor] = QStringLiteral("1");
    app.stores.properties[CORVANE_P84_CYCLES_factor] = QStringLiteral("1");
    screen->CmdBtn_Click(0);
    EXPECT_EQ(modals, QStringList{QStringLiteral("Scaled Service Spectrum")});

    registry.unloadIfLoaded(ChildWindow::Loads);
    EXPECT_FALSE(app.LoadsLoaded);
}

// Alt and a menu's letter reaches the menu from every screen: no control of a screen takes a letter of
// the menu bar, and no two menus of the bar share one.
TEST_F(ScreensInMainWindow, ControlsLeaveTheMenusLettersToTheMenus)
{
    app.lookup = openBuiltLookup();
    const auto mnemonic = [](const QString& caption) {
        for (qsizetype at = caption.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < caption.size();
             at = caption.indexOf(QLatin1Char('&'), at + 2)) {
            if (caption.at(at + 1) != QLatin1Char('&')) {
                return caption.at(at + 1).toUpper();
            }
        }
        return QChar();
    };
    QSet<QChar> menus;
    for (QAction* a : window->menuBar()->actions()) {
        const QChar letter = mnemonic(a->text());
        ASSERT_FALSE(letter.isNull()) << a->text().toStdString();
        EXPECT_FALSE(menus.contains(letter)) << a->text().toStdString();
        menus.insert(letter);
    }
    ASSERT_EQ(menus.size(), 6);
    for (int s = 0; s < kChildWindowCount; ++s) {
        const auto screen = static_cast<ChildWindow>(s);
        registry.show(screen);
        QWidget* form = registry.form(screen)->formWidget();
        ASSERT_NE(form, nullptr);
        int captions = 0;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(menus.contains(mnemonic(b->text()))) << s << ' ' << b->text().toStdString();
            captions += mnemonic(b->text()).isNull() ? 0 : 1;
        }
        for (QLabel* l : form->findChildren<QLabel*>()) {
            EXPECT_FALSE(l->buddy() && menus.contains(mnemonic(l->text()))) << s << ' ' << l->text().toStdString();
        }
        for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
            EXPECT_FALSE(menus.contains(mnemonic(g->title()))) << s << ' ' << g->title().toStdString();
        }
        if (screen == ChildWindow::Geometry || screen == ChildWindow::Material || screen == ChildWindow::Loads) {
            EXPECT_GE(captions, 7) << s;  // the grid commands at least
        }
        registry.unloadIfLoaded(screen);
    }
}

// A results window behind the Material screen takes the help context whenever the main window is
// activated again (after any dialog): the relevant topic is still the screen's in front.
TEST_F(ScreensInMainWindow, TheRelevantTopicIsTheOneOfTheScreenInFront)
{
    app.lookup = openBuiltLookup();
    auto* results = new QWidget;
    results->setWindowTitle("Results");
    window->showChild(results);
    registry.show(ChildWindow::Material);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->mdiArea()->activeSubWindow()->windowTitle(), "Material");
    app.HelpContextId = 800;  // the results window's own topic, set on its activation
    window->command(frame_names::member(frame_names::kHelpItem, static_cast<int>(1)))->trigger();
    ASSERT_FALSE(help.shown.isEmpty());
    EXPECT_EQ(help.shown.back(), 631);

    // With the results window in front its own context stands.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(results->parentWidget()));
    app.HelpContextId = 800;
    window->command(frame_names::member(frame_names::kHelpItem, static_cast<int>(1)))->trigger();
    EXPECT_EQ(help.shown.back(), 800);
    registry.unloadIfLoaded(ChildWindow::Material);
    delete results;
    flushDeletes();
}

// Window > Tile Horizontally and Cascade arrange the children on show, maximised ones included; a hidden
// child stays hidden.
TEST_F(ScreensInMainWindow, TileAndCascadeArrangeTheChildrenOnShow)
{
    window->resize(1200, 900);
    auto* hidden = new QWidget;
    window->showChild(hidden);
    hidden->parentWidget()->hide();
    std::vector<std::unique_ptr<QWidget>> children;
    for (const char* title : {"Geometry", "Loads", "Material"}) {
        children.push_back(std::make_unique<QWidget>());
        children.back()->setWindowTitle(title);
        window->showChild(children.back().get());  // maximised, as the screens open
    }
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible()) {
            shown << sub;
        }
    }
    ASSERT_EQ(shown.size(), 3);
    ASSERT_TRUE(shown.back()->isMaximized());

    window->command(frame_names::member(frame_names::kArrange, static_cast<int>(0)))->trigger();
    QCoreApplication::processEvents();
    const QRect area = window->mdiArea()->viewport()->rect();
    int top = 0;
    for (QMdiSubWindow* sub : shown) {
        EXPECT_FALSE(sub->isMaximized()) << sub->windowTitle().toStdString();
        EXPECT_EQ(sub->geometry().left(), 0);
        EXPECT_EQ(sub->width(), area.width());
        EXPECT_EQ(sub->y(), top) << sub->windowTitle().toStdString();
        EXPECT_NEAR(sub->height(), area.height() / 3, 1);
        top = sub->y() + sub->height();
    }
    EXPECT_EQ(top, area.height());
    EXPECT_FALSE(hidden->parentWidget()->isVisible());

    shown.back()->showMaximized();
    window->command(frame_names::member(frame_names::kArrange, static_cast<int>(1)))->trigger();
    QCoreApplication::processEvents();
    // Each one step down and right of the one before, all of one size, the last ending inside the area
    // and each at least half the area.
    for (int k = 0; k < shown.size(); ++k) {
        QMdiSubWindow* sub = shown[k];
        EXPECT_FALSE(sub->isMaximized()) << sub->windowTitle().toStdString();
        EXPECT_EQ(sub->size(), shown.front()->size());
        EXPECT_GE(sub->width(), area.width() / 2);
        EXPECT_GE(sub->height(), area.height() / 2);
        if (k > 0) {
            EXPECT_GT(sub->x(), shown[k - 1]->x());
            EXPECT_EQ(sub->x() - shown[k - 1]->x(), sub->y() - shown[k - 1]->y());
        }
    }
    EXPECT_TRUE(area.contains(shown.back()->geometry()));
    EXPECT_EQ(window->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), shown.back());
    EXPECT_FALSE(hidden->parentWidget()->isVisible());
    children.clear();
    delete hidden;
    flushDeletes();
}

// Tiled from the maximised state the screens open in, the Material screen's stress-strain grid is painted
// over its whole frame: no part of it keeps the background of the area behind the child.
TEST_F(ScreensInMainWindow, ATiledMaterialScreenPaintsItsWholeGrid)
{
    app.lookup = openBuiltLookup();
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option5_final_size.qvr")));
    app.eventPump = [] { QCoreApplication::processEvents(); };  // as the program installs it
    window->resize(1400, 900);
    registry.show(ChildWindow::Material);
    auto* screen = qobject_cast<Material_Frm*>(registry.form(ChildWindow::Material)->formWidget());
    ASSERT_NE(screen, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->parentWidget()->isMaximized());

    window->command(frame_names::member(frame_names::kArrange, 0))->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(screen->parentWidget()->isMaximized());
    // The grid of the page on show.
    const QTableView* grid = nullptr;
    for (int k = 0; k < 15 && !grid; ++k) {
        if (screen->gridPanel(k)->isVisible()) {
            grid = screen->gridPanel(k)->view();
        }
    }
    ASSERT_NE(grid, nullptr);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QWidget* cells = grid->viewport();
    const QRect area(cells->mapTo(window.get(), QPoint(0, 0)), cells->size());
    const QRgb background = window->mdiArea()->background().color().rgb();
    int unpainted = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            unpainted += shown.pixel(x, y) == background ? 1 : 0;
        }
    }
    // A pixel of the text may share the grey; an unpainted part is a block of them.
    EXPECT_LT(unpainted, area.width() * area.height() / 100) << "of " << area.width() * area.height() << " pixels";
    registry.unloadIfLoaded(ChildWindow::Material);
}

// Three screens tiled: every one of them paints its whole window, not only the one laid out first.
TEST_F(ScreensInMainWindow, ThreeTiledScreensAllPaint)
{
    app.lookup = openBuiltLookup();
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option5_final_size.qvr")));
    app.eventPump = [] { QCoreApplication::processEvents(); };  // as the program installs it
    window->resize(1400, 900);
    const ChildWindow screens[] = {ChildWindow::Material, ChildWindow::Geometry, ChildWindow::Loads};
    for (const ChildWindow screen : screens) {
        registry.show(screen);
        QCoreApplication::processEvents();
    }
    window->command(frame_names::member(frame_names::kArrange, 0))->trigger();
    QCoreApplication::processEvents();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QRgb background = window->mdiArea()->background().color().rgb();
    for (const ChildWindow screen : screens) {
        const QWidget* form = registry.form(screen)->formWidget();
        ASSERT_FALSE(form->parentWidget()->isMaximized());
        const QRect area(form->mapTo(window.get(), QPoint(0, 0)), form->size());
        int unpainted = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                unpainted += shown.pixel(x, y) == background ? 1 : 0;
            }
        }
        EXPECT_LT(unpainted, area.width() * area.height() / 100)
            << "screen " << static_cast<int>(screen) << ": of " << area.width() * area.height() << " pixels";
    }
    for (const ChildWindow screen : screens) {
        registry.unloadIfLoaded(screen);
    }
}

// The Geometry and Material screens' dialogs outlive the screens: opened again, a screen finds them with
// their last choice.
TEST_F(ScreensInMainWindow, AScreensDialogsKeepTheirLastChoiceAcrossItsUnload)
{
    app.lookup = openBuiltLookup();
    registry.show(ChildWindow::Geometry);
    auto* geometry = qobject_cast<Geometry_Frm*>(registry.form(ChildWindow::Geometry)->formWidget());
    ASSERT_NE(geometry, nullptr);
    QPointer<QDialog> weldGeometry = &geometry->weldGeometryDialog();
    QPointer<QDialog> weldPath = &geometry->weldPathDialog();
    QPointer<QDialog> bendScf = geometry->bendScfDialog();
    ASSERT_FALSE(bendScf.isNull());
    registry.unloadIfLoaded(ChildWindow::Geometry);
    flushDeletes();
    ASSERT_FALSE(weldGeometry.isNull() || weldPath.isNull() || bendScf.isNull());
    registry.show(ChildWindow::Geometry);
    geometry = qobject_cast<Geometry_Frm*>(registry.form(ChildWindow::Geometry)->formWidget());
    EXPECT_EQ(&geometry->weldGeometryDialog(), weldGeometry.data());
    EXPECT_EQ(&geometry->weldPathDialog(), weldPath.data());
    EXPECT_EQ(geometry->bendScfDialog(), bendScf.data());
    registry.unloadIfLoaded(ChildWindow::Geometry);

    // The fatigue library: the row chosen before the Material screen closed is still selected after.
    app.stores.integers[CORVANE_I02_ioption] = 1;
    const auto openMaterial = [this] {
        registry.show(ChildWindow::Material);
        return qobject_cast<Material_Frm*>(registry.form(ChildWindow::Material)->formWidget());
    };
    Material_Frm* material = openMaterial();
    ASSERT_NE(material, nullptr);
    QTreeWidgetItem* chosen = nullptr;
    material->showModal = [&chosen](QDialog& dialog) {
        auto& library = static_cast<LibraryFrm&>(dialog);
        chosen = library.list()->topLevelItem(1);
        library.list()->setCurrentItem(chosen);
        library.button(0)->click();
    };
    material->clickCommand(12);
    ASSERT_NE(chosen, nullptr);
    registry.unloadIfLoaded(ChildWindow::Material);
    flushDeletes();
    material = openMaterial();
    QTreeWidgetItem* shownAgain = nullptr;
    material->showModal = [&shownAgain](QDialog& dialog) {
        shownAgain = static_cast<LibraryFrm&>(dialog).list()->currentItem();
        static_cast<LibraryFrm&>(dialog).button(1)->click();
    };
    material->clickCommand(12);
    EXPECT_EQ(shownAgain, chosen);
    registry.unloadIfLoaded(ChildWindow::Material);
}

TEST_F(ScreensInMainWindow, SwitchingChildWindowsActivatesTheScreenComingToTheFront)
{
    window->navButton(0)->click();
    QMdiSubWindow* options = window->mdiArea()->activeSubWindow();
    auto* other = new QWidget;
    other->setWindowTitle("Results");
    window->showChild(other);
    QCoreApplication::processEvents();
    app.HelpContextId = 800;
    window->mdiArea()->setActiveSubWindow(options);
    EXPECT_EQ(app.HelpContextId, 800);  // not inside the call that brought it forward
    QCoreApplication::processEvents();
    EXPECT_EQ(app.HelpContextId, 300);
    app.HelpContextId = 800;
    window->mdiArea()->setActiveSubWindow(options);  // already in front: no activation
    QCoreApplication::processEvents();
    EXPECT_EQ(app.HelpContextId, 800);
    delete other;
    flushDeletes();
}

TEST_F(ScreensInMainWindow, TheVariablesScreenIsHiddenByAnOptionChangeAndUnloadedThroughTheHost)
{
    EXPECT_EQ(host->analysisScreen(), nullptr);
    window->navButton(1)->click();
    InputScreen* variables = host->analysisScreen();
    ASSERT_NE(variables, nullptr);
    EXPECT_TRUE(app.AnalysisLoaded);
    window->navButton(0)->click();
    optionsScreen()->controlAs<QRadioButton>(ctl::kOrvelOpb, 4)->click();
    EXPECT_FALSE(variables->parentWidget()->isVisible());
    EXPECT_TRUE(app.AnalysisLoaded);
    window->navButton(1)->click();  // shown again, not rebuilt
    EXPECT_EQ(host->analysisScreen(), variables);
    EXPECT_TRUE(variables->parentWidget()->isVisible());

    host->unloadScreen(0);
    EXPECT_FALSE(app.AnalysisLoaded);
    EXPECT_EQ(host->analysisScreen(), nullptr);
    host->unloadScreen(7);  // no such screen
}

TEST_F(ScreensInMainWindow, TheVariablesScreenOpensOnceAndItsChoicesDriveTheNavigation)
{
    app.lookup = openBuiltLookup();
    LoadVariablesTable(app);
    app.stores.integers[CORVANE_I01_munits] = 1;
    window->command(frame_names::kVariables)->trigger();
    auto* screen = qobject_cast<Analysis_Frm*>(host->analysisScreen());
    ASSERT_NE(screen, nullptr);
    QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->widget(), screen);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->windowTitle(), "Sensitivity Analysis Variables");
    EXPECT_EQ(app.HelpContextId, 402);
    EXPECT_EQ(screen->unitsList()->currentText(), "Metric");
    window->navButton(1)->click();
    EXPECT_EQ(host->analysisScreen(), screen);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // Choosing the last variable enables the input screens; each choice closes the open ones.
    EXPECT_FALSE(window->navButton(2)->isEnabled());
    app.GeometryLoaded = true;
    QComboBox* primary = screen->variableList(0);
    primary->setCurrentIndex(primary->count() - 1);
    EXPECT_FALSE(app.GeometryLoaded);
    QComboBox* secondary = screen->variableList(1);
    secondary->setCurrentIndex(secondary->count() - 1);
    EXPECT_TRUE(window->navButton(2)->isEnabled());
    EXPECT_TRUE(window->statusLine()->text().contains("PIV:Delta K Threshold (service)")) << window->statusLine()->text().toStdString();

    // Back to "Please select..." units: the input screens wait for a unit system.
    screen->unitsList()->setCurrentIndex(0);
    EXPECT_EQ(app.stores.integers[CORVANE_I01_munits], -1);
    EXPECT_FALSE(window->navButton(2)->isEnabled());
}

TEST_F(ScreensInMainWindow, HostGivesHelpPicturesStatusLineDialogsAndResultWindows)
{
    host->showHelp(nullptr, 631);
    EXPECT_EQ(help.shown, QList<int>{631});
    for (int picture = 0; picture < 4; ++picture) {
        EXPECT_FALSE(host->markerPicture(picture).isNull()) << picture;
    }
    EXPECT_TRUE(host->markerPicture(4).isNull());
    host->setStatusLine(QStringLiteral("Option 1: Service Fatigue Life - PIV:"));
    EXPECT_EQ(window->statusLine()->text(), "Option 1: Service Fatigue Life - PIV:");
    EXPECT_FALSE(host->mainWindowMinimised());

    SIValuesFrm values(app);
    host->runValuesDialog(values);
    EXPECT_EQ(modals, QStringList{values.windowTitle()});

    host->unloadResultsWindow();
    host->unloadFadWindow();
    EXPECT_TRUE(results.calls.isEmpty());  // neither is loaded
    app.ResultsLoaded = true;
    app.FADLoaded = true;
    host->unloadResultsWindow();
    host->unloadFadWindow();
    EXPECT_EQ(results.calls, (QStringList{"unloadResults", "unloadFad"}));
}

TEST_F(ScreensInMainWindow, LinePlotIsTheScratchGridChartedUnderTheAnalysisTitle)
{
    app.stores.ANALYSISTITLE = QStringLiteral("Riser girth weld");
    GridTable& scratch = app.grids[GridId::ScratchGrid];
    scratch.redim(3, 3);
    const QStringList cells[] = {{"Monotonic", "", "Cyclic", ""}, {"1", "1", "1", "2"}, {"10", "10", "2", "20"},
                                 {"", "", "3", "200"}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            scratch.setCell(r, c, cells[r][c]);
        }
    }
    onModal = [](QDialog& d) {
        auto* plot = qobject_cast<PlotWindow*>(&d);
        ASSERT_NE(plot, nullptr);
        const LineChartSpec& chart = plot->chart().lineChart();
        EXPECT_EQ(chart.mainTitle, "Riser girth weld");
        EXPECT_EQ(chart.subTitle, "Service curve");
        EXPECT_EQ(chart.xTitle, "DeltaK");
        EXPECT_EQ(chart.yTitle, "da/dN");
        EXPECT_TRUE(chart.logX && chart.logY);
        ASSERT_EQ(chart.series.size(), 2u);
        EXPECT_EQ(chart.series[0].label, "Monotonic");
        EXPECT_EQ(chart.series[0].points.size(), 2);
        EXPECT_EQ(chart.series[1].points.size(), 3);
        EXPECT_EQ(chart.series[1].marker, markerForPointType(5));
        EXPECT_EQ(helpContextId(plot), 603);
        EXPECT_EQ(helpContextId(&plot->chart()), 603);
    };
    host->showLinePlot(LinePlot{-2, QStringLiteral("DeltaK"), QStringLiteral("da/dN"), QStringLiteral("Service curve")},
                       603);
    EXPECT_EQ(modals, QStringList{"Plot"});
}

TEST_F(ScreensInMainWindow, ScratchTableShowsTheGridWithTheViewsCaptionsAndColumns)
{
    GridTable& scratch = app.grids[GridId::ScratchGrid];
    scratch.redim(1, 2);
    scratch.setCell(0, 0, QStringLiteral("0.0000"));
    scratch.setCell(0, 1, QStringLiteral("40.0000"));
    scratch.setCell(0, 2, QStringLiteral("3000"));
    onModal = [&scratch](QDialog& d) {
        auto* table = qobject_cast<TableWindow*>(&d);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->table(), &scratch);
        EXPECT_EQ(table->gridCaptions(), (QStringList{"Minimum", "Maximum", "Cycles"}));
        EXPECT_FALSE(table->grid()->isColumnHidden(0));
        EXPECT_TRUE(table->grid()->isColumnHidden(1));
        EXPECT_FALSE(table->grid()->isColumnHidden(2));
        EXPECT_EQ(helpContextId(table), 706);
        EXPECT_EQ(table->grid()->model()->index(0, 2).data().toString(), "3000");
    };
    host->showScratchTable(ScratchTableView{
        QStringLiteral("Scaled Service Spectrum"), 706, {"Minimum", "Maximum", "Cycles"}, {true, false, true}});
    EXPECT_EQ(modals, QStringList{"Scaled Service Spectrum"});
}

// What's This of a value box gives its meaning and then its facts, and stops at its own entry.
TEST_F(ScreensInMainWindow, WhatsThisOfABoxGivesItsUnitInBothSystems)
{
    app.lookup = openBuiltLookup();
    HelpViewer pages(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/"));
    WhatsThisHelp whatsThis(pages);
    registry.show(ChildWindow::Geometry);
    auto* screen = qobject_cast<InputScreen*>(registry.form(ChildWindow::Geometry)->formWidget());
    ASSERT_NE(screen, nullptr);
    auto* od = screen->controlAs<QLineEdit>(ctl::kDimText, 0);
    ASSERT_NE(od, nullptr);
    const QString text = whatsThis.textFor(od);
    EXPECT_TRUE(text.startsWith("Outside Diameter, OD")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n\nUnit: mm (Metric), in (English). Used by all options. Error check:"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Wall Thickness")) << text.toStdString();
}

// What's This of a Loading box names the options whose results the box changes, as measured: the service
// periods change no result of options 1 to 3 (a life, a critical size), though the box shows for them.
TEST_F(ScreensInMainWindow, WhatsThisOfALoadingBoxNamesTheOptionsThatUseIt)
{
    app.lookup = openBuiltLookup();
    HelpViewer pages(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/"));
    WhatsThisHelp whatsThis(pages);
    app.stores.integers[CORVANE_I02_ioption] = 5;
    registry.show(ChildWindow::Loads);
    auto* screen = qobject_cast<InputScreen*>(registry.form(ChildWindow::Loads)->formWidget());
    ASSERT_NE(screen, nullptr);
    auto* periods = screen->controlAs<QLineEdit>(ctl::kDimText, addressOfCode(2, 12).index);
    ASSERT_NE(periods, nullptr);
    const QString text = whatsThis.textFor(periods);
    EXPECT_TRUE(text.startsWith("Service Periods")) << text.toStdString();
    EXPECT_TRUE(text.contains("Used by options 5, 6, 8, 9.")) << text.toStdString();
}

// Every input control of the five screens, for every option, has its own entry in the help pages, which
// What's This shows: a control without one would fall back to its screen's topic.
TEST_F(ScreensInMainWindow, EveryInputControlHasItsOwnHelpEntry)
{
    app.lookup = openBuiltLookup();
    HelpViewer pages(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/"));
    WhatsThisHelp whatsThis(pages);
    const ChildWindow screens[] = {ChildWindow::Options, ChildWindow::Variables, ChildWindow::Geometry,
                                   ChildWindow::Loads, ChildWindow::Material};
    QStringList missing;
    int checked = 0;
    for (ChildWindow screen : screens) {
        registry.show(screen);
        QWidget* form = registry.form(screen)->formWidget();
        ASSERT_NE(form, nullptr);
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
            if (!input || !w->property("ControlArray").isValid()) {
                continue;
            }
            ++checked;
            bool found = false;
            for (const HelpTopic& topic : controlTopicsOf(w)) {
                found = found || !pages.anchorText(topic.page, topic.anchor).isEmpty();
            }
            if (!found) {
                missing << form->objectName() + QLatin1Char('.') + w->objectName();
            } else {
                EXPECT_FALSE(whatsThis.textFor(w).isEmpty()) << w->objectName().toStdString();
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

// F1 in a box of any input screen opens the box's own entry of the help: a value box, a choice list and
// a text box, one per screen.
TEST_F(ScreensInMainWindow, F1OpensTheFocusedBoxsOwnEntry)
{
    app.lookup = openBuiltLookup();
    HelpViewer pages(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/"));
    help.pages = &pages;
    struct Case {
        ChildWindow screen;
        QString array;
        int index;  // -1: the value box of `code`
        int code;
        const char* topic;
        const char* text;  // what the entry speaks of
    };
    const Case cases[] = {
        {ChildWindow::Options, QStringLiteral("AnalysisTitleTxt"), 0, 0, "options.html#AnalysisTitleTxt-0", "title"},
        {ChildWindow::Variables, QStringLiteral("VarCombo"), 0, 0, "variables.html#VarCombo-0", "variable"},
        {ChildWindow::Geometry, ctl::kDimText, -1, 0, "geometry.html#c0", "Outside diameter"},
        {ChildWindow::Loads, ctl::kDimText, -1, 9, "loads.html#c9", "axial"},
        {ChildWindow::Material, ctl::kDimText, -1, 31, "material.html#c31", "yield"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        registry.show(c.screen);
        auto* form = qobject_cast<InputScreen*>(registry.form(c.screen)->formWidget());
        ASSERT_NE(form, nullptr);
        const int index = c.index >= 0 ? c.index : addressOfCode(form->screenNo(), c.code).index;
        QWidget* box = nullptr;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (w->property("ControlArray").toString() == c.array &&
                w->property("ControlIndex").toInt() == index) {
                box = w;
            }
        }
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        help.topics.clear();
        help.shown.clear();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &f1);
        EXPECT_EQ(help.topics, QStringList{QString::fromLatin1(c.topic)});
        EXPECT_TRUE(help.shown.isEmpty());
        const QString topic = QString::fromLatin1(c.topic);
        EXPECT_TRUE(pages.anchorText(topic.section('#', 0, 0), topic.section('#', 1))
                        .contains(QLatin1String(c.text), Qt::CaseInsensitive));
        registry.unloadIfLoaded(c.screen);
    }
}

}  // namespace
