// Any bytes as an exported sessions file: the reader answers with sessions or a StoreError,
// never a crash, a hang or anything else; what it answers holds what the store may keep, and
// writing it out again reads back the same.
#include "LongCsv.h"
#include "Session.h"
#include "StoreError.h"

#include <QSet>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Aborts instead of asserting, so the check also holds in release builds and the fuzzer records it
// as a crash.
void Require(bool holds) {
    if (!holds)
        std::abort();
}

// The accepted range is 0 to 3,600,000 ms inclusive, which is one hour.
bool IsTime(double ms) {
    return ms >= 0 && ms <= 3'600'000;
}

void RequireKeepable(const store::Session& s) {
    const store::SessionHeader& h = s.header;
    Require(!h.uid.isEmpty() && h.uid.size() <= store::LongestUid);
    for (const QChar c : h.uid)
        Require(c.isPrint() && !c.isSpace());
    Require(h.station.size() <= store::LongestStation &&
            !store::HasControlCharacter(h.station, false));
    Require(h.participant.size() <= store::LongestParticipant &&
            !store::HasControlCharacter(h.participant, true));
    Require(h.settings.size() <= store::LongestSettings &&
            !store::HasControlCharacter(h.settings, true));
    // None of uid, participant or station may contain the replacement character left behind when
    // bytes fail to decode.
    Require(!h.uid.contains(QChar::ReplacementCharacter) &&
            !h.participant.contains(QChar::ReplacementCharacter) &&
            !h.station.contains(QChar::ReplacementCharacter));
    Require(!s.rows.empty());
    for (const store::SessionRow& r : s.rows) {
        Require(std::isfinite(r.trial));
        // A missing ms (NaN) is allowed only on a false-start row. Every other row needs a time in
        // range.
        Require(IsTime(r.ms) || (std::isnan(r.ms) && r.kind == store::RowKind::FalseStart));
        Require(std::isnan(r.cyclesMs) || IsTime(r.cyclesMs));
        Require(std::isnan(r.reportedClockMs) || IsTime(r.reportedClockMs));
        Require(std::isnan(r.uncertaintyMs) || IsTime(r.uncertaintyMs));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<store::Session> sessions;
    try {
        sessions = store::ReadLongCsv(text);
    } catch (const store::StoreError& e) {
        // A rejection must carry a non-empty message.
        Require(e.what()[0] != '\0');
        return 0;
    }
    QSet<QString> uids;
    for (const store::Session& s : sessions) {
        RequireKeepable(s);
        // No uid may appear twice among the sessions read from one input.
        Require(!uids.contains(s.header.uid));
        uids.insert(s.header.uid);
    }
    // Writing and re-reading runs outside the try. A StoreError on the program's own output
    // escapes, terminates the run and counts as a crash.
    const std::vector<store::Session> back = store::ReadLongCsv(store::WriteLongCsv(sessions));
    Require(back.size() == sessions.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        Require(back[i].header == sessions[i].header && back[i].rows == sessions[i].rows);
    return 0;
}
