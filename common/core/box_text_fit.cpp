#include "common/core/box_text_fit.h"

#include <algorithm>
#include <vector>

#include "common/core/sjis_path.h"

namespace {

// The two bytes at `at` are one double-byte character.
bool IsDoubleByte(const std::string& s, size_t at, size_t end) {
    return at + 1 < end && IsSjisLeadByte(static_cast<unsigned char>(s[at]));
}

// A place where the system wraps a line.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

class cBoxTextFitter {
public:
    cBoxTextFitter(const std::string& text, int maxWidth, int maxLines, const TextWidthFn& width)
        : m_Text(text), m_MaxWidth(std::max(1, maxWidth)), m_Allowed(static_cast<size_t>(std::max(2, maxLines))),
          m_Width(width) {}

    std::string Fit() {
        // One line more than allowed tells that the text is too long.
        for (size_t begin = 0; m_Lines.size() <= m_Allowed;) {
            size_t end = m_Text.find('\n', begin);
            if (end == std::string::npos) end = m_Text.size();
            BreakRuns(begin, end);
            if (end == m_Text.size()) break;
            begin = end + 1;
        }
        CutToHeight();
        std::string fitted;
        for (size_t i = 0; i < m_Lines.size(); ++i) {
            if (i) fitted += '\n';
            fitted += m_Lines[i];
        }
        return fitted;
    }

private:
    int Measure(const char* p, size_t n) const { return n ? m_Width(p, n) : 0; }

    // The line m_Text[begin, end) into m_Lines, each run too wide broken into pieces.
    void BreakRuns(size_t begin, size_t end) {
        // Every character is taken to be at least a pixel wide: no more than m_MaxWidth of them
        // fit, so no measure runs over more than that, however long the run.
        const size_t most = static_cast<size_t>(m_MaxWidth);
        size_t lineStart = begin;
        for (size_t i = begin; i < end;) {
            if (IsDoubleByte(m_Text, i, end)) {
                i += 2;
                continue;
            }
            if (IsSpace(m_Text[i])) {
                ++i;
                continue;
            }
            size_t runEnd = i;
            while (runEnd < end && !IsDoubleByte(m_Text, runEnd, end) && !IsSpace(m_Text[runEnd])) ++runEnd;
            const char* s = m_Text.data();
            for (size_t at = i;;) {
                if (runEnd - at <= most) {
                    const int w = Measure(s + at, runEnd - at);
                    if (w <= m_MaxWidth || runEnd - at == 1) {
                        m_WidestRun = std::max(m_WidestRun, w);
                        break;
                    }
                }
                // The longest head that fits (a character at least).
                size_t lo = at + 1, hi = std::min(runEnd, at + most);
                while (lo < hi) {
                    const size_t mid = lo + (hi - lo + 1) / 2;
                    if (Measure(s + at, mid - at) <= m_MaxWidth)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                size_t cut = lo;
                // After the last backslash or slash in it, when that keeps half the width.
                size_t soft = cut;
                while (soft > at && s[soft - 1] != '\\' && s[soft - 1] != '/') --soft;
                if (soft > at && soft < cut && Measure(s + at, soft - at) * 2 >= m_MaxWidth) cut = soft;
                if (cut >= runEnd) break;
                m_WidestRun = std::max(m_WidestRun, Measure(s + at, cut - at));
                m_Lines.push_back(m_Text.substr(lineStart, cut - lineStart));
                if (m_Lines.size() > m_Allowed) return;
                lineStart = at = cut;
            }
            i = runEnd;
        }
        m_Lines.push_back(m_Text.substr(lineStart, end - lineStart));
    }

    // The lines the system shows a line in. The box is as wide as its widest run (the system
    // cannot wrap one), and the system wraps the rest at about half the width a line may take.
    size_t ScreenLines(const std::string& line, int wrap) const {
        // A character is at least a pixel wide: a line of many characters needs no measure.
        if (line.size() / 2 > static_cast<size_t>(wrap) * (m_Allowed + 1)) return m_Allowed + 1;
        const int w = Measure(line.data(), line.size());
        return std::max<size_t>(1, static_cast<size_t>((w + wrap - 1) / wrap));
    }

    // Keeps what fits the allowed lines, and a line "…" after it when something was left out.
    void CutToHeight() {
        const int wrap = std::max({1, m_MaxWidth / 2, m_WidestRun});
        std::vector<size_t> lines;
        size_t total = 0;
        for (const std::string& line : m_Lines) {
            lines.push_back(ScreenLines(line, wrap));
            total += lines.back();
            if (total > m_Allowed) break;
        }
        if (total <= m_Allowed) return;
        size_t used = 0, keep = 0;
        while (keep < lines.size() && used + lines[keep] <= m_Allowed - 1) used += lines[keep++];
        std::string partial;
        if (keep < lines.size() && used < m_Allowed - 1) partial = Head(m_Lines[keep], (m_Allowed - 1 - used) * wrap);
        m_Lines.resize(keep);
        if (!partial.empty()) m_Lines.push_back(partial);
        m_Lines.push_back("…");
    }

    // The longest head of the line no wider than `room`, ending on a character boundary.
    std::string Head(const std::string& line, size_t room) const {
        std::vector<size_t> ends;  // where each character ends, up to as many as could fit
        for (size_t i = 0; i < line.size() && ends.size() <= room; i += IsDoubleByte(line, i, line.size()) ? 2 : 1)
            ends.push_back(std::min(line.size(), i + (IsDoubleByte(line, i, line.size()) ? 2 : 1)));
        size_t lo = 0, hi = ends.size();  // characters kept
        while (lo < hi) {
            const size_t mid = lo + (hi - lo + 1) / 2;
            if (static_cast<size_t>(Measure(line.data(), ends[mid - 1])) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo ? line.substr(0, ends[lo - 1]) : std::string();
    }

    const std::string& m_Text;
    const int m_MaxWidth;
    const size_t m_Allowed;
    const TextWidthFn& m_Width;
    std::vector<std::string> m_Lines;
    int m_WidestRun = 0;  // the widest run of single-byte characters without a space, once broken
};

}  // namespace

std::string FitBoxText(const std::string& text, int maxWidth, int maxLines, const TextWidthFn& width) {
    return cBoxTextFitter(text, maxWidth, maxLines, width).Fit();
}
