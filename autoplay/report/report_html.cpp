/*
 * Turns a list of days into one HTML page with an inline SVG chart per column group, and writes it
 * to disk beside a CSV of the same days. WriteEconomyReport makes the directory, then hands the
 * text from ReportHtml to the file writer; ReportHtml builds a short-lived Chart per group and
 * takes its Svg. The Chart constructor settles the value range and grid step over all of the
 * group's columns first, because each later coordinate goes through Y, which depends on them. The
 * drawing methods then append to one shared stream, so their call order is the painting order.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/report/economy_report.h"
#include "autoplay/report/report_values.h"
#include "platform/files/files.h"

namespace af {
namespace {

constexpr double kWidth = 760, kHeight = 280;
constexpr double kLeft = 64, kRight = 16, kTop = 16, kBottom = 40;
constexpr const char* kColours[] = {"#2e7d32", "#c62828", "#1565c0", "#ef6c00",
                                    "#6a1b9a", "#00838f", "#8d6e63", "#ad1457"};

// Quotes are replaced too because the chart title also goes into a double-quoted attribute
// (aria-label), where a bare quote would end the value early.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A round step for about five grid lines over `span`.
double GridStep(double span) {
    // A span of zero or less has no logarithm to work from.
    if (span <= 0) return 1;
    const double raw = span / 5;
    // p is the power of ten at or below the raw step, and the loop picks the first round multiple
    // that is not smaller. A span of 1.2 gives raw 0.24 and p 0.1; 0.1 and 0.2 are too small, so
    // the step is 0.25.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    // Reached only if rounding in log10 or pow leaves raw just above 10 * p.
    return 10 * p;
}

class Chart {
public:
    Chart(const ColumnGroup& group, const std::vector<DayRecord>& days) : group_(group), days_(days) {
        // A name without a matching column is skipped without an error, so columns_ can be shorter
        // than the group's list.
        for (const char* name : group.columns)
            if (const ReportColumn* c = FindReportColumn(name)) columns_.push_back(c);
        for (const ReportColumn* c : columns_)
            for (const DayRecord& d : days) {
                const double v = c->value(d);
                // A day without a value takes no part in the range.
                if (std::isnan(v)) continue;
                lo_ = std::min(lo_, v);
                hi_ = std::max(hi_, v);
            }
        if (IsPrice()) hi_ = std::max(hi_, 1.2);  // the estimate line stays in view
        // Keeps the range above zero when all values are 0 or missing: Y divides by hi_ - lo_.
        if (hi_ <= lo_) hi_ = lo_ + 1;
        step_ = GridStep(hi_ - lo_);
        // Widens both ends to whole grid steps so that the outer grid lines frame the data. Values
        // from 0 to 1234 give a step of 250 and a top of 1250.
        lo_ = std::floor(lo_ / step_) * step_;
        hi_ = std::ceil(hi_ / step_) * step_;
    }

    std::string Svg() {
        // Applies to each floating-point number streamed after it, so coordinates come out as
        // 404.0 and never in exponent form. The stream is not cleared, so call Svg once per Chart.
        os_.setf(std::ios::fixed);
        os_.precision(1);
        os_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" data-group=\"" << group_.id << "\" viewBox=\"0 0 "
            << kWidth << ' ' << kHeight << "\" width=\"" << kWidth << "\" height=\"" << kHeight
            << "\" role=\"img\" aria-label=\"" << Escaped(group_.title) << "\">\n"
            << "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#fffdf7\"/>\n";
        // SVG paints later elements over earlier ones: the grid goes first, then the estimate
        // line, then the data.
        Grid();
        if (IsPrice())
            os_ << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << Y(1) << "\" y2=\""
                << Y(1) << "\" stroke=\"#888\" stroke-dasharray=\"6 4\"/><text x=\"" << kWidth - kRight - 4
                << "\" y=\"" << Y(1) - 5
                << "\" font-size=\"12\" text-anchor=\"end\" fill=\"#666\">estimate</text>\n";
        for (size_t c = 0; c < columns_.size(); ++c)
            Line(c);
        os_ << "</svg>\n";
        return os_.str();
    }

private:
    bool IsPrice() const { return std::string_view(group_.id) == "price"; }
    // Spreads the days evenly over the 680 units between the margins, the first and last on its
    // edges: three days land at 64, 404 and 744. A single day sits in the middle at 404, which
    // also avoids dividing by zero.
    double X(size_t i) const {
        const double n = static_cast<double>(days_.size());
        const double w = kWidth - kLeft - kRight;
        return kLeft + (n > 1 ? w * static_cast<double>(i) / (n - 1) : w / 2);
    }
    // SVG's y axis points down, hence the 1 minus: hi_ maps to 16 and lo_ to 240.
    double Y(double v) const { return kTop + (kHeight - kTop - kBottom) * (1 - (v - lo_) / (hi_ - lo_)); }

    void Grid() {
        // The half step of slack keeps the top line when repeated addition drifts slightly past
        // hi_.
        for (double v = lo_; v <= hi_ + step_ / 2; v += step_) {
            char label[32];
            std::snprintf(label, sizeof label, step_ < 1 ? "%.2f" : "%.0f", v);
            os_ << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << Y(v) << "\" y2=\""
                << Y(v) << "\" stroke=\"#e0dccf\"/><text x=\"" << kLeft - 6 << "\" y=\"" << Y(v) + 4
                << "\" font-size=\"12\" text-anchor=\"end\" fill=\"#555\">" << label << "</text>\n";
        }
        // Day numbers along the bottom, about ten of them at most.
        const size_t n = days_.size();
        // Rounds n / 10 up: 25 days give every third day, which makes nine labels.
        const size_t every = std::max<size_t>(1, (n + 9) / 10);
        for (size_t i = 0; i < n; i += every)
            os_ << "<text x=\"" << X(i) << "\" y=\"" << kHeight - kBottom + 18
                << "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#555\">" << days_[i].shopDay
                << "</text>";
        os_ << "<text x=\"" << kLeft + (kWidth - kLeft - kRight) / 2 << "\" y=\"" << kHeight - 6
            << "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#333\">shop day</text>\n";
    }

    void Line(size_t c) {
        const ReportColumn& column = *columns_[c];
        const char* colour = kColours[c % std::size(kColours)];
        // One path, broken where a day has no value; a lone point gets a dot.
        os_ << "<path data-column=\"" << column.name << "\" fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"2\" d=\"";
        // While drawing is false the next point starts with M, so the line does not bridge a gap.
        // Values 5, none, 7, 8 become M, M, L, and the first day is also remembered as a lone
        // point, since an M alone draws no stroke.
        bool drawing = false;
        std::vector<size_t> lone;
        for (size_t i = 0; i < days_.size(); ++i) {
            const double v = column.value(days_[i]);
            if (std::isnan(v)) {
                drawing = false;
                continue;
            }
            const bool next = i + 1 < days_.size() && !std::isnan(column.value(days_[i + 1]));
            if (!drawing && !next) lone.push_back(i);
            os_ << (drawing ? " L" : " M") << X(i) << ',' << Y(v);
            drawing = true;
        }
        os_ << "\"/>\n";
        // The dots wait until here because the path's d attribute was still open during the loop
        // above.
        for (size_t i : lone)
            os_ << "<circle cx=\"" << X(i) << "\" cy=\"" << Y(column.value(days_[i])) << "\" r=\"3\" fill=\""
                << colour << "\"/>\n";
        // Legend entries sit 84 units apart inside the top of the plot; the eighth starts at 662,
        // still left of the plot's edge at 744.
        const double lx = kLeft + 10 + 84.0 * static_cast<double>(c);
        os_ << "<rect x=\"" << lx << "\" y=\"" << kTop + 2 << "\" width=\"12\" height=\"12\" fill=\""
            << colour << "\"/><text x=\"" << lx + 16 << "\" y=\"" << kTop + 12
            << "\" font-size=\"12\" fill=\"#333\">" << column.name << "</text>\n";
    }

    // Both are references, so the group and the days must outlive the Chart. ReportHtml meets this
    // by using it up within one statement.
    const ColumnGroup& group_;
    const std::vector<DayRecord>& days_;
    std::vector<const ReportColumn*> columns_;
    // Starting both ends at 0 keeps zero on the axis even when all values lie far above it.
    double lo_ = 0, hi_ = 0, step_ = 1;
    std::ostringstream os_;
};

}  // namespace

// An empty list of days still gives a full page, whose charts have a grid but no lines.
std::string ReportHtml(const std::vector<DayRecord>& days, const std::string& subtitle) {
    std::ostringstream html;
    html
        << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Ant Foundry economy report</title>\n<style>\n"
        << "body{font-family:sans-serif;background:#f4efe2;color:#222;margin:24px;}\n"
        << "section{background:#fff;border-radius:12px;padding:12px 16px;margin:0 0 16px;max-width:792px;"
        << "box-shadow:0 1px 4px rgba(0,0,0,.12);}\nh1{font-size:24px;}h2{font-size:16px;margin:4px 0 8px;}\n"
        << "svg{max-width:100%;height:auto;}\n</style>\n</head>\n<body>\n<h1>Ant Foundry economy "
           "report</h1>\n<p>"
        << Escaped(subtitle) << " &middot; " << days.size() << " shop days</p>\n";
    for (const ColumnGroup& group : ReportColumnGroups())
        html << "<section>\n<h2>" << Escaped(group.title) << "</h2>\n"
             << Chart(group, days).Svg() << "</section>\n";
    html << "</body>\n</html>\n";
    return html.str();
}

// Stops at the first step that fails, so a failed CSV means no attempt at the page, while a failed
// page leaves the new days.csv in place.
bool WriteEconomyReport(const std::string& dir, const std::vector<DayRecord>& days,
                        const std::string& subtitle, std::string& error) {
    if (!files::CreateDirectories(dir, &error)) return false;
    return files::WriteFileAtomic(dir + "/days.csv", DaysCsv(days), &error) &&
           files::WriteFileAtomic(dir + "/report.html", ReportHtml(days, subtitle), &error);
}

}  // namespace af
