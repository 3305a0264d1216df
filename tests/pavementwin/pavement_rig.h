// The pavement tabs built on plain frames with recording doubles, as the
// main window would hold them after its load.
#pragma once

#include "current_gear.h"
#include "frm_property.h"
#include "gear_types.h"
#include "pavement_model.h"
#include "pavement_tabs.h"
#include "posix_ports.h"
#include "qt_ports.h"
#include "test_doubles.h"
#include "test_gears.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Wheel {
    double x, y; // gear X longitudinal, Y lateral (inches)
};

struct PavementRig {
    QWidget window;
    QFrame* frame2 = new QFrame(&window);
    QFrame* frame3 = new QFrame(&window);
    QFrame* frame4 = new QFrame(&window);
    QTemporaryDir folder;

    PavementModel pm;
    LayerSet layers;
    CurrentGear gear;
    platform::ScriptedMessageBox msg;
    SlabGear slab;
    modAutoMesh::MeshData mesh;
    platform::HookedEventPump pump;
    platform::FakeFolders folders;
    platform::ScriptedFileProbe files;
    platform::RecordingProcessStarter processes;
    platform::RecordingLibraryEntry generator;
    // The program's own event pump and file test, for waits in a real event loop.
    platform::QtEventPump realPump;
    platform::PosixFileProbe realFiles;

    int plots = 0, locks = 0, symmetryResets = 0, exitHighlights = 0;
    bool symmetryChecked = false;
    std::unique_ptr<PavementTabs> tabs;

    enum class Loop { Scripted, Real };

    explicit PavementRig(const std::string& programFolder = {}, Loop loop = Loop::Scripted)
    {
        const std::string dir = programFolder.empty() ? folder.path().toStdString() : programFolder;
        folders.program = dir;
        folders.current = dir;
        setGear({{0, 0}}, 50000, 100, 1, 180); // one wheel, as the first aircraft
        AirplaneTabHooks hooks;
        hooks.plotGear = [this] { ++plots; };
        hooks.allowSymmetry = [this] { return symmetryChecked; };
        hooks.resetAllowSymmetry = [this] {
            ++symmetryResets;
            symmetryChecked = false;
        };
        hooks.lockGearEditing = [this] { ++locks; };
        hooks.highlightExit = [this] { ++exitHighlights; };
        tabs = std::make_unique<PavementTabs>(
            frame2, frame3, frame4, pm, layers, gear, slab, mesh,
            loop == Loop::Real
                ? PavementPorts{msg, realPump, folders, realFiles, processes, generator}
                : PavementPorts{msg, pump, folders, files, processes, generator},
            std::move(hooks));
        tabs->Form_Load();
    }

    // The gear as the program's gear analysis leaves it: centroid in the
    // model, mirror counts in the gear.
    void setGear(const testgears::GearData& data) { testgears::LoadGear(gear, data, pm.Xcg, pm.Ycg); }
    void setGear(const std::vector<Wheel>& wheels, double gross, double pct, double mains,
                 double pressure)
    {
        testgears::GearData data{{}, gross, pct, mains, pressure};
        for (const Wheel& w : wheels)
            data.wheels.push_back({w.x, w.y});
        setGear(data);
    }

    std::string cell(int r, int c) const
    {
        const QTableWidgetItem* item = tabs->grdLayerProps->item(r, c);
        return item ? item->text().toStdString() : std::string("<none>");
    }
    std::vector<std::string> row(int r) const
    {
        return {cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3)};
    }
    void clickCell(int r, int c)
    {
        tabs->grdLayerProps->setCurrentCell(r, c);
        tabs->grdLayerProps_Click();
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> all;
        for (const auto& b : msg.shown)
            for (const auto& l : b.lines)
                all.push_back(l);
        return all;
    }
    int messageCount(const std::string& text) const
    {
        int n = 0;
        for (const auto& b : msg.shown)
            if (b.lines == std::vector<std::string>{text})
                ++n;
        return n;
    }
};

// Typing into a box goes through its key filter and raises its change handler.
// An editable combo box holds the focus itself, so its keys go to the box.
inline void typeInto(QComboBox* box, const QString& keys)
{
    QTest::keyClicks(box, keys);
}
inline void typeInto(QLineEdit* box, const QString& keys)
{
    QTest::keyClicks(box, keys);
}
inline void clearBox(QComboBox* box)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}
inline void clearBox(QLineEdit* box)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}
