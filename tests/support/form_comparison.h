/*
 * Walks two forms in a fixed order, first the state as a whole, then controls, pictures, grids and
 * the scan timer, and stops at the first step that finds a difference. The tables of member
 * pointers supply each part's name and where it lies in both forms. All text goes into one stream,
 * which doubles as the flag: while it is empty, nothing has differed. In the text the value of `a`
 * comes before the slash and that of `b` after it.
 */
#pragma once

#include "analysis/form_members.h"

#include <sstream>
#include <string>

namespace testing_support {

// The first difference between two forms as the window would show them, in
// words; empty when they are equal: the analysis state, and every control,
// picture, grid (cells, shape, geometry, current cell) and the scan timer.
inline std::string formDifference(const analysis::FormModel& a, const analysis::FormModel& b) {
    using namespace analysis;
    std::ostringstream out;
    const AnalysisState& s = a.state;
    const AnalysisState& t = b.state;
    // The state's own comparison decides; the text then sets the values of both sides next to each
    // other without saying which one differed.
    if (s != t) {
        out << "analysis state: run " << s.runNumber << "/" << t.runNumber << ", rotation "
            << s.rotationLength << "/" << t.rotationLength << " pos " << s.rotationPos << "/" << t.rotationPos
            << " count " << s.rotationCount << "/" << t.rotationCount << ", stepwise " << s.stepwiseLoading
            << "/" << t.stepwiseLoading << ", file spins " << s.fileSpinCount << "/" << t.fileSpinCount
            << ", from outside " << s.spinsFromOutside << "/" << t.spinsFromOutside << ", temp "
            << s.tempCounter << "/" << t.tempCounter << ", spin lists equal " << (s.spinList == t.spinList)
            << ", file name " << s.fileName << "/" << t.fileName;
        return out.str();
    }
    // Writes into `out` instead of returning, so the caller has to look at the stream after each
    // call. Only the first kind of difference is told, text before background before flags. The
    // flags print as three digits: "110 / 100" means both are visible and unchecked, but only the
    // first is enabled.
    auto controlDifference = [&out](const char* name, const ControlModel& x, const ControlModel& y) {
        if (x.text() != y.text())
            out << name << " text '" << x.text() << "' / '" << y.text() << "'";
        else if (x.background() != y.background())
            out << name << " background " << x.background() << " / " << y.background();
        else if (x.visible() != y.visible() || x.enabled() != y.enabled() || x.checked() != y.checked())
            out << name << " visible/enabled/checked " << x.visible() << x.enabled() << x.checked() << " / "
                << y.visible() << y.enabled() << y.checked();
    };
    for (const auto& control : kControlMembers) {
        controlDifference(control.name, a.*control.member, b.*control.member);
        if (!out.str().empty())
            return out.str();
    }
    for (const auto& picture : kPictureMembers) {
        controlDifference(picture.name, a.*picture.member, b.*picture.member);
        const Image& x = (a.*picture.member).image();
        const Image& y = (b.*picture.member).image();
        // The size counts besides the bytes, as a 2x3 and a 3x2 image can hold the same bytes.
        if (x.width != y.width || x.height != y.height || x.bgrx != y.bgrx)
            out << picture.name << " image";
        if (!out.str().empty())
            return out.str();
    }
    for (const auto& member : kGridMembers) {
        const GridModel& x = a.*member.member;
        const GridModel& y = b.*member.member;
        // Has to come before the loops below: they take their bounds from `x` alone and use the
        // same indices on `y`, which holds only once both have the same rows and columns.
        if (x.rows() != y.rows() || x.cols() != y.cols() || x.height() != y.height()) {
            out << member.name << " shape " << x.rows() << "x" << x.cols() << " h" << x.height() << " / "
                << y.rows() << "x" << y.cols() << " h" << y.height();
            return out.str();
        }
        if (x.row() != y.row() || x.col() != y.col()) {
            out << member.name << " current cell " << x.row() << "," << x.col() << " / " << y.row() << ","
                << y.col();
            return out.str();
        }
        for (int column = 0; column < x.cols(); ++column) {
            if (x.colWidth(column) != y.colWidth(column) ||
                x.colAlignment(column) != y.colAlignment(column)) {
                out << member.name << " column " << column << " geometry";
                return out.str();
            }
        }
        for (int row = 0; row < x.rows(); ++row) {
            if (x.rowHeight(row) != y.rowHeight(row)) {
                out << member.name << " row " << row << " height";
                return out.str();
            }
            for (int column = 0; column < x.cols(); ++column) {
                if (x.cellText(row, column) != y.cellText(row, column) ||
                    x.cellBackground(row, column) != y.cellBackground(row, column)) {
                    out << member.name << " cell " << row << "," << column << " '" << x.cellText(row, column)
                        << "' " << x.cellBackground(row, column) << " / '" << y.cellText(row, column) << "' "
                        << y.cellBackground(row, column);
                    return out.str();
                }
            }
        }
    }
    // The last check, so it needs no return of its own: the stream is still empty here unless the
    // timers differ.
    if (a.scanTimer.interval() != b.scanTimer.interval() || a.scanTimer.enabled() != b.scanTimer.enabled())
        out << "scan timer";
    return out.str();
}

} // namespace testing_support
