/*
 * Runs the framework half of a dataset: opening and closing, cursor moves, the edit and insert
 * cycle, and telling data sources, while the concrete dataset's Internal* requests and GetRecord
 * do the actual reads and writes. The current record lives in active_, a buffer allocated on Open;
 * state_, hasRecord_, bof_, eof_, modified_ and insertRow_ describe it and are reset together by
 * Close. Every move and every insertion calls CheckBrowseMode first, so a record being edited is
 * posted or dropped before the cursor leaves it. Post, AddRecord and Delete end in DataWritten,
 * and Notify passes events on to the sources unless controls are disabled.
 */
#include "DataSet.h"

#include "DataErrors.h"
#include "DataSource.h"

#include <algorithm>

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    // The concrete dataset has closed itself; its views now see no dataset.
    const auto sources = dataSources_;
    for (TDataSource* source : sources) {
        source->dataSet_ = nullptr;
        source->Notify(TDataEvent::ActiveChange, nullptr);
    }
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

// --- open and close -------------------------------------------------------------------------

void TDataSet::Open() {
    if (Active())
        return;
    // Called outside the try: if opening itself throws there is nothing to undo, and state_ is
    // still dsInactive.
    InternalOpen();
    try {
        fieldDefs_ = InternalInitFieldDefs();
        BindFields();
        active_ = AllocRecordBuffer();
    } catch (...) {
        // Undoes a half-finished open, including fields created or bound so far; state_ was never
        // set, so Active() stays false.
        InternalClose();
        DropCreatedFields();
        throw;
    }
    state_ = dsBrowse;
    modified_ = false;
    InternalFirst();
    // Bof is set even when a record was found; only Eof depends on whether the table is empty.
    hasRecord_ = GetRecord(*active_, TGetMode::Next, false) == TGetResult::OK;
    bof_ = true;
    eof_ = !hasRecord_;
    Notify(TDataEvent::ActiveChange);
}

void TDataSet::Close() {
    if (!Active())
        return;
    if (IsEditState(state_))
        InternalCancel();
    InternalClose();
    state_ = dsInactive;
    hasRecord_ = false;
    bof_ = eof_ = true;
    modified_ = false;
    insertRow_ = -1;
    active_.reset();
    DropCreatedFields();
    Notify(TDataEvent::ActiveChange);
}

void TDataSet::BindFields() {
    // If any field was declared with AddField, only declared fields are bound by name and no
    // others are made; otherwise one created field is made per definition, to be removed again by
    // DropCreatedFields.
    const bool declared = std::any_of(fields_.begin(), fields_.end(),
                                      [](const auto& field) { return !field->created_; });
    if (!declared) {
        for (const TFieldDef& def : fieldDefs_) {
            auto field = std::make_unique<TField>(def.name, def.type, def.size);
            field->created_ = true;
            field->dataSet_ = this;
            field->fieldNo_ = def.fieldNo;
            fields_.push_back(std::move(field));
        }
        return;
    }
    for (const auto& field : fields_) {
        const auto def = std::find_if(fieldDefs_.begin(), fieldDefs_.end(),
                                      [&](const TFieldDef& d) { return d.name == field->name_; });
        if (def == fieldDefs_.end())
            throw EDatabaseError("Field '" + field->name_ + "' not found");
        const bool numeric = def->type != TFieldType::String;
        // Only string against non-string is checked: a declared Integer bound to a Float
        // definition passes, a String bound to an Integer throws.
        if ((field->type_ == TFieldType::String) == numeric)
            throw EDatabaseError("Type mismatch for field '" + field->name_ + "'");
        field->fieldNo_ = def->fieldNo;
    }
}

void TDataSet::DropCreatedFields() {
    std::erase_if(fields_, [](const auto& field) { return field->created_; });
    // Declared fields survive a close but are unbound; fieldNo_ 0 makes WriteField throw and
    // FieldValue return an empty value.
    for (const auto& field : fields_)
        field->fieldNo_ = 0;
    fieldDefs_.clear();
}

// --- navigation -----------------------------------------------------------------------------

int TDataSet::RecordCount() const {
    return Active() ? GetRecordCount() : 0;
}

int TDataSet::RecNo() const {
    if (!Active())
        return 0;
    if (state_ == dsInsert)
        return insertRow_ + 1;
    return hasRecord_ ? GetRecNo() : 0;
}

void TDataSet::SetRecNo(int n) {
    CheckActive();
    CheckBrowseMode();
    // An out-of-range n leaves everything as it was and sends no scroll event.
    if (!InternalSetRecNo(n))
        return;
    Resync();
    Notify(TDataEvent::DataSetScroll);
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    InternalFirst();
    hasRecord_ = GetRecord(*active_, TGetMode::Next, false) == TGetResult::OK;
    bof_ = true;
    eof_ = !hasRecord_;
    Notify(TDataEvent::DataSetScroll);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    InternalLast();
    hasRecord_ = GetRecord(*active_, TGetMode::Prior, false) == TGetResult::OK;
    eof_ = true;
    bof_ = !hasRecord_;
    Notify(TDataEvent::DataSetScroll);
}

// At either end too: like every move, they first post or drop the record being edited.
void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    // On an empty table the flags are only ever set, never cleared, and nothing is fetched or
    // notified.
    if (!hasRecord_) {
        eof_ = eof_ || distance > 0;
        bof_ = bof_ || distance < 0;
        return 0;
    }
    int moved = 0;
    // Each step fetches the neighbouring record into active_ and stops at the first failed fetch;
    // moved counts only the steps that succeeded. With three records and the cursor on the first,
    // MoveBy(5) succeeds twice, fails on the third fetch, sets Eof and returns 2.
    for (; distance > 0; --distance, ++moved) {
        if (GetRecord(*active_, TGetMode::Next, false) != TGetResult::OK) {
            eof_ = true;
            break;
        }
        bof_ = eof_ = false;
    }
    for (; distance < 0; ++distance, --moved) {
        if (GetRecord(*active_, TGetMode::Prior, false) != TGetResult::OK) {
            bof_ = true;
            break;
        }
        bof_ = eof_ = false;
    }
    if (moved != 0)
        Notify(TDataEvent::DataSetScroll);
    return moved;
}

void TDataSet::Resync() {
    // The cursor's record, else the one after it, else the one before it.
    hasRecord_ = GetRecord(*active_, TGetMode::Current, false) == TGetResult::OK ||
                 GetRecord(*active_, TGetMode::Next, false) == TGetResult::OK ||
                 GetRecord(*active_, TGetMode::Prior, false) == TGetResult::OK;
    // Both flags are set only when none of the three fetches found a record.
    bof_ = eof_ = !hasRecord_;
}

// --- editing --------------------------------------------------------------------------------

void TDataSet::Edit() {
    CheckActive();
    if (IsEditState(state_))
        return;
    if (!hasRecord_) {
        // Insert is safe to call here: in browse state its CheckBrowseMode does nothing.
        Insert();
        return;
    }
    // A fresh copy: the record may have changed since it was fetched.
    GetRecord(*active_, TGetMode::Current, true);
    InternalEdit();
    state_ = dsEdit;
    modified_ = false;
    Notify(TDataEvent::StateChange);
}

void TDataSet::Insert() {
    StartInsert(false);
}

void TDataSet::Append() {
    StartInsert(true);
}

void TDataSet::StartInsert(bool append) {
    CheckActive();
    CheckBrowseMode();
    auto buffer = AllocRecordBuffer();
    InternalInitRecord(*buffer);
    buffer->bookmarkFlag = append ? TBookmarkFlag::Eof : TBookmarkFlag::Inserted;
    if (append) {
        // Appending puts the new row after the last: with 5 records insertRow_ is 5.
        insertRow_ = RecordCount();
        InternalLast();
    } else {
        // Inserting puts the new row where the current record shows: on record 3 insertRow_ is 2,
        // and record 3 moves down to row 3.
        insertRow_ = hasRecord_ ? GetRecNo() - 1 : 0;
    }
    InternalInsert();
    // The current buffer is replaced only once InternalInsert has returned; a throw before this
    // keeps the old record in active_.
    active_ = std::move(buffer);
    state_ = dsInsert;
    modified_ = false;
    bof_ = eof_ = false;
    Notify(TDataEvent::DataSetChange);
    Notify(TDataEvent::StateChange);
}

void TDataSet::Post() {
    CheckActive();
    if (!IsEditState(state_))
        return;
    Notify(TDataEvent::UpdateRecord);
    // A view handling UpdateRecord may have cancelled or posted the edit, so the state is checked
    // again.
    if (!IsEditState(state_))
        return;
    // Taken before InternalPost and FinishEdit, which end the insert state this depends on.
    const auto what =
        state_ == dsInsert ? TRecordWrite::What::Inserted : TRecordWrite::What::Changed;
    InternalPost();
    // The record posted is the current one, wherever an insertion placed it.
    const int index = GetRecNo() - 1;
    FinishEdit();
    DataWritten({what, index});
}

void TDataSet::Cancel() {
    if (!IsEditState(state_))
        return;
    InternalCancel();
    FinishEdit();
}

void TDataSet::FinishEdit() {
    state_ = dsBrowse;
    modified_ = false;
    insertRow_ = -1;
    Resync();
    Notify(TDataEvent::DataSetChange);
    Notify(TDataEvent::StateChange);
}

void TDataSet::Delete() {
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (!hasRecord_)
        return;
    // Taken before the delete, while the cursor is still on the record being removed.
    const int index = GetRecNo() - 1;
    InternalDelete();
    // Delete skips CheckBrowseMode, so an edit in progress is dropped, not posted.
    if (state_ == dsEdit) {
        // The record being edited is gone, and its changes with it.
        InternalCancel();
        state_ = dsBrowse;
        modified_ = false;
        Notify(TDataEvent::StateChange);
    }
    Resync();
    Notify(TDataEvent::DataSetChange);
    DataWritten({TRecordWrite::What::Deleted, index});
}

void TDataSet::DataWritten(const TRecordWrite& write) {
    if (OnDataWritten)
        OnDataWritten(*this, write);
}

void TDataSet::CheckBrowseMode() {
    if (!IsEditState(state_))
        return;
    // Views first hand over what they are still editing; any value they write sets modified_
    // through WriteField, which then chooses post or cancel. A throwing Post stops the move that
    // called this.
    Notify(TDataEvent::UpdateRecord);
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::InsertRecord(const std::vector<TFieldValue>& values) {
    AddRecord(values, false);
}

void TDataSet::AppendRecord(const std::vector<TFieldValue>& values) {
    AddRecord(values, true);
}

void TDataSet::AddRecord(const std::vector<TFieldValue>& values, bool append) {
    CheckActive();
    CheckBrowseMode();
    auto buffer = AllocRecordBuffer();
    InternalInitRecord(*buffer);
    // Values beyond the field count are ignored; monostate entries keep the value
    // InternalInitRecord gave.
    const std::size_t n = std::min(values.size(), fields_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!std::holds_alternative<std::monostate>(values[i]))
            SetFieldData(*fields_[i], *buffer, values[i]);
    InternalAddRecord(*buffer, append);
    const int index = GetRecNo() - 1;
    Resync();
    Notify(TDataEvent::DataSetChange);
    DataWritten({TRecordWrite::What::Inserted, index});
}

void TDataSet::WriteField(const TField& field, const TFieldValue& value) {
    if (!IsEditState(state_))
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (field.fieldNo_ == 0)
        throw EDatabaseError("Field '" + field.name_ + "' is not bound to the dataset");
    SetFieldData(field, *active_, value);
    modified_ = true;
    Notify(TDataEvent::RecordChange, &field);
}

// --- fields ---------------------------------------------------------------------------------

TField& TDataSet::AddField(std::string name, TFieldType type, int size, int displayWidth) {
    if (Active())
        throw EDatabaseError("Cannot declare a field of an open dataset");
    auto field = std::make_unique<TField>(std::move(name), type, size, displayWidth);
    field->dataSet_ = this;
    fields_.push_back(std::move(field));
    return *fields_.back();
}

TField* TDataSet::FindField(const std::string& name) const {
    for (const auto& field : fields_)
        if (field->name_ == name)
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) const {
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError("Field '" + name + "' not found");
}

// --- bookmarks ------------------------------------------------------------------------------

std::int32_t TDataSet::GetBookmark() const {
    // While inserting this is the new buffer's bookmark, as HasCurrentRecord is true in insert
    // state.
    return Active() && HasCurrentRecord() ? active_->bookmark : 0;
}

void TDataSet::GotoBookmark(std::int32_t bookmark) {
    CheckActive();
    CheckBrowseMode();
    InternalGotoBookmark(bookmark);
    Resync();
    Notify(TDataEvent::DataSetScroll);
}

// --- for views ------------------------------------------------------------------------------

int TDataSet::CurrentRow() const {
    if (state_ == dsInsert)
        return insertRow_;
    return Active() && hasRecord_ ? GetRecNo() - 1 : -1;
}

const TRecordBuffer* TDataSet::ReadRow(int row, TRecordBuffer& scratch) {
    if (!Active() || row < 0)
        return nullptr;
    int position = row;
    if (state_ == dsInsert) {
        if (row == insertRow_)
            return active_.get();
        // The new record is not yet in the data, so rows below it are one position further up:
        // with insertRow_ 2, row 4 reads position 3.
        if (row > insertRow_)
            --position;
    } else if (state_ == dsEdit && row == CurrentRow()) {
        return active_.get();
    }
    return GetRecordAt(position, scratch) ? &scratch : nullptr;
}

TFieldValue TDataSet::FieldValue(const TField& field, const TRecordBuffer& buffer) const {
    if (!Active() || field.fieldNo_ == 0)
        return {};
    return GetFieldData(field, buffer);
}

TFieldValue TDataSet::CurrentFieldValue(const TField& field) const {
    if (!Active() || field.fieldNo_ == 0 || !HasCurrentRecord())
        return {};
    return GetFieldData(field, *active_);
}

void TDataSet::EnableControls() {
    // An unmatched EnableControls is ignored; only the call that brings the count back to 0 sends
    // a single DataSetChange, and only if some event was held back meanwhile.
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        Notify(TDataEvent::DataSetChange);
    }
}

void TDataSet::Notify(TDataEvent event, const TField* field) {
    // UpdateRecord is never held back: posting needs the views' pending values even while controls
    // are disabled.
    if (disableCount_ > 0 && event != TDataEvent::UpdateRecord) {
        changedWhileDisabled_ = true;
        return;
    }
    const auto sources = dataSources_;
    // A source removed by an earlier source's handler during this event is skipped.
    for (TDataSource* source : sources)
        if (std::find(dataSources_.begin(), dataSources_.end(), source) != dataSources_.end())
            source->Notify(event, field);
}
