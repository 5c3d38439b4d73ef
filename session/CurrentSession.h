#pragma once

#include "RowChange.h"
#include "Session.h"
#include "SessionKeeper.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace session {

// The session the window shows, and the one owner of its header and rows. Every change comes
// here as the change it is, is written through the keeper at once and is then told to every
// listener as that change; the views (the results series, the grids, the figures, the list of
// sessions) follow it and never hand rows back to be matched up.
class TCurrentSession {
public:
    using Listener = std::function<void(const RowChange&)>;
    // The name this station gives its sessions; asked for each new header.
    using StationName = std::function<QString()>;

    TCurrentSession(store::TSessionKeeper& keeper, StationName station);
    // From now on the session is written through `keeper`, which outlives this.
    void KeepIn(store::TSessionKeeper& keeper) { keeper_ = &keeper; }

    const store::Session& Session() const { return session_; }
    const store::SessionHeader& Header() const { return session_.header; }
    const std::vector<store::SessionRow>& Rows() const { return session_.rows; }
    // No session has begun: nothing was measured, imported or opened since the last new one.
    bool Empty() const { return session_.header.uid.isEmpty(); }
    // Another station's session, shown as it is: a change makes a session of this station.
    bool ReadOnly() const { return readOnly_; }
    // The next trial adds to this session; after an open or a calibration run it starts a new one.
    bool TakesTrials() const { return takesTrials_; }
    bool IsCalibration() const {
        return !Empty() && session_.header.kind == store::SessionKind::Calibration;
    }

    void Listen(Listener listener);

    // The participant of the session being recorded, and of the next one.
    const QString& Participant() const { return participant_; }
    void SetParticipant(const QString& label);

    // Appends rows at the end: a measured result, a false start, results read from a file. The
    // first change of no session, or of another station's, begins one of this station's.
    void Append(const store::SessionRow& row);
    void Append(std::span<const store::SessionRow> rows);
    // Row `row` now has these values, as typed into a grid. A measured time changed so becomes
    // an edited one, which keeps the time measured.
    void Edit(std::size_t row, double trial, double ms);
    // A calibration row's time by the cycle counter, as typed into its grid.
    void EditCycles(std::size_t row, double ms);
    void Insert(std::size_t row, const store::SessionRow& added);
    void Remove(std::size_t row);

    // An empty session that takes the next trials; the participant is left for the caller.
    void StartNew();
    // A stored session, shown as it was kept; read-only when another station made it.
    void Open(const store::Session& session, bool readOnly);
    // A finished calibration run: a session of its own, with the run's settings and rows.
    void KeepCalibrationRun(const QString& settings, std::vector<store::SessionRow> rows);

    // Where the results (the rows the results table shows) are among the rows.
    std::size_t RowOfResult(std::size_t result) const;
    std::size_t ResultsBefore(std::size_t row) const;
    std::size_t ResultCount() const { return ResultsBefore(session_.rows.size()); }

private:
    store::SessionHeader NewHeader(store::SessionKind kind) const;
    // Makes the session one this station records into, before a change of its rows.
    void BeginChange();
    void Keep();
    void Tell(RowChange change);

    store::TSessionKeeper* keeper_;
    StationName station_;
    store::Session session_;
    QString participant_;
    bool readOnly_ = false;
    bool takesTrials_ = true;
    std::vector<Listener> listeners_;
};

} // namespace session
