/*
 * Holds the session the window shows and applies each change to it in a fixed order. BeginChange
 * first makes the session one of this station, then the rows change, Keep stamps the end time and
 * writes the session through the keeper, and Tell passes one RowChange to every listener in the
 * order they registered. StartNew and Open replace the session without writing it, and
 * KeepCalibrationRun writes it without stamping a new end. RowOfResult and ResultsBefore convert
 * between result indices and row indices.
 */
#include "CurrentSession.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

using store::RowKind;
using store::SessionKind;
using store::SessionRow;

namespace session {

TCurrentSession::TCurrentSession(store::TSessionKeeper& keeper, StationName station)
    : keeper_(&keeper), station_(std::move(station)) {}

void TCurrentSession::Listen(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void TCurrentSession::SetParticipant(const QString& label) {
    participant_ = label;
    // Another station's session keeps its label: this one goes to the next session.
    if (Empty() || readOnly_)
        return;
    session_.header.participant = label;
    keeper_->Keep(session_);
}

store::SessionHeader TCurrentSession::NewHeader(SessionKind kind) const {
    // An empty StationName gives an empty station name.
    return store::NewSessionHeader(kind, station_ ? station_() : QString(), participant_);
}

void TCurrentSession::BeginChange() {
    if (readOnly_) {
        // Rows changed over another station's session make a session of this station.
        session_.header = {};
        readOnly_ = false;
    }
    if (Empty()) {
        session_.header = NewHeader(SessionKind::Reaction);
        takesTrials_ = true;
    }
}

void TCurrentSession::Keep() {
    // Every change moves the end time to now.
    session_.header.ended = QDateTime::currentDateTimeUtc();
    keeper_->Keep(session_);
}

void TCurrentSession::Tell(RowChange change) {
    for (const Listener& listener : listeners_)
        listener(change);
}

void TCurrentSession::Append(const SessionRow& row) {
    Append(std::span(&row, 1));
}

void TCurrentSession::Append(std::span<const SessionRow> rows) {
    // An empty span neither begins a session nor tells the listeners.
    if (rows.empty())
        return;
    BeginChange();
    const std::size_t first = session_.rows.size();
    session_.rows.insert(session_.rows.end(), rows.begin(), rows.end());
    Keep();
    // With 3 rows and 2 appended, listeners get Inserted from row 3 with count 2.
    Tell({RowChange::What::Inserted, first, rows.size()});
}

void TCurrentSession::Edit(std::size_t row, double trial, double ms) {
    // at() throws for a missing row before anything changes.
    SessionRow& edited = session_.rows.at(row);
    // An edit to the same values writes nothing and tells nothing.
    if (edited.trial == trial && edited.ms == ms)
        return;
    BeginChange();
    // Only a Measured row turns into Edited, so later edits keep the measuredMs of the first one;
    // changing only the trial leaves it Measured.
    if (edited.kind == RowKind::Measured && edited.ms != ms) {
        // A measured time changed by hand keeps the time measured beside the new one.
        edited.kind = RowKind::Edited;
        edited.measuredMs = edited.ms;
    }
    edited.trial = trial;
    edited.ms = ms;
    Keep();
    Tell({RowChange::What::Changed, row});
}

void TCurrentSession::EditCycles(std::size_t row, double ms) {
    SessionRow& edited = session_.rows.at(row);
    if (edited.cyclesMs == ms)
        return;
    BeginChange();
    edited.cyclesMs = ms;
    Keep();
    Tell({RowChange::What::Changed, row});
}

void TCurrentSession::Insert(std::size_t row, const SessionRow& added) {
    // A row equal to the size is allowed and inserts at the end.
    if (row > session_.rows.size())
        throw std::out_of_range("no such row");
    BeginChange();
    session_.rows.insert(session_.rows.begin() + std::ptrdiff_t(row), added);
    Keep();
    Tell({RowChange::What::Inserted, row});
}

void TCurrentSession::Remove(std::size_t row) {
    if (row >= session_.rows.size())
        throw std::out_of_range("no such row");
    BeginChange();
    // Read before the erase, since the row is gone afterwards.
    const bool result = store::IsResult(session_.rows[row].kind);
    session_.rows.erase(session_.rows.begin() + std::ptrdiff_t(row));
    Keep();
    Tell({RowChange::What::Removed, row, 1, result});
}

void TCurrentSession::StartNew() {
    // Writes nothing and leaves the participant as it is.
    session_ = {};
    readOnly_ = false;
    takesTrials_ = true;
    Tell({RowChange::What::Reset, 0});
}

void TCurrentSession::Open(const store::Session& session, bool readOnly) {
    session_ = session;
    readOnly_ = readOnly;
    // An opened session takes no trials, so the next trial starts a new session.
    takesTrials_ = false;
    Tell({RowChange::What::Reset, 0});
}

void TCurrentSession::KeepCalibrationRun(const QString& settings, std::vector<SessionRow> rows) {
    session_ = {};
    session_.header = NewHeader(SessionKind::Calibration);
    session_.header.settings = settings;
    session_.rows = std::move(rows);
    readOnly_ = false;
    takesTrials_ = false;
    // Keeps the end time that NewHeader gave, because Keep() is not called.
    keeper_->Keep(session_);
    Tell({RowChange::What::Reset, 0});
}

std::size_t TCurrentSession::RowOfResult(std::size_t result) const {
    for (std::size_t row = 0; row < session_.rows.size(); ++row)
        if (store::IsResult(session_.rows[row].kind) && result-- == 0)
            return row;
    // One past the last result: where a result appended to the table goes.
    return session_.rows.size();
}

std::size_t TCurrentSession::ResultsBefore(std::size_t row) const {
    // Rows past the end are clamped; for the rows above, ResultsBefore(2) is 1.
    const auto end = session_.rows.begin() + std::ptrdiff_t(std::min(row, session_.rows.size()));
    return std::size_t(std::count_if(session_.rows.begin(), end,
                                     [](const SessionRow& r) { return store::IsResult(r.kind); }));
}

} // namespace session
