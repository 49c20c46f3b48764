// Data sources connect a data set to data-aware controls: each control holds a TDataLink on a
// source and hears what happens to the data set.
#include "platform/db/DataSource.h"

#include "platform/db/PointerSnapshot.h"

#include <algorithm>

// Passes a data set's events on to the links of its controls and carries their edit requests back.
// A link enters itself in its source's links_, and the source attaches itself to the data set,
// which calls Notify. Notify turns an event into virtual calls on the links and then runs the
// source's own handler where the event has one. A disabled source reads as dsInactive and passes
// no events on, so its links see a closed data set.
TDataLink::~TDataLink()
{
    // The derived part is already gone here, so the ActiveChanged call inside reaches only the
    // empty base version.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source_ == source) return;
    if (source_) {
        auto& v = source_->links_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    source_ = source;
    if (source_) source_->links_.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}
bool TDataLink::Active() const
{
    return source_ && source_->State() != dsInactive;
}
bool TDataLink::Editing() const
{
    TDataSetState s = source_ ? source_->State() : dsInactive;
    return s == dsEdit || s == dsInsert;
}

// The source may leave the state alone, as with AutoEdit off, so the answer is read from the state
// afterwards.
bool TDataLink::Edit()
{
    if (source_ && !Editing()) source_->Edit();
    return Editing();
}

TDataSource::~TDataSource()
{
    // The links hear the data set go (grids let go of its rows), then lose the source quietly.
    destroying_ = true;
    SetDataSet(nullptr);
    // Cleared directly, because SetDataSource would erase from links_ during this loop and call
    // ActiveChanged again.
    for (TDataLink* l : links_) l->source_ = nullptr;
    links_.clear();
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->DetachSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AttachSource(this);
    // Walks a copy, since a link may attach or detach in ActiveChanged and so change links_.
    for (TDataLink* l : std::vector<TDataLink*>(links_)) l->ActiveChanged();
}

void TDataSource::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    for (TDataLink* l : std::vector<TDataLink*>(links_)) l->ActiveChanged();
}

void TDataSource::Edit()
{
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::Notify(TDataEvent event, TField* field, TDataSetState oldState)
{
    if (!enabled_) return;
    // Links that show one record hear first, then the others (grids).
    const PointerSnapshot<TDataLink> links(links_, [](TDataLink* l) { return l->BufferCount <= 1; });
    switch (event) {
        case deUpdateState: {
            // Links hear only changes of the two derived flags: dsBrowse to dsEdit gives
            // EditingChanged alone, dsEdit to dsInactive gives both calls, and dsEdit to dsInsert
            // gives neither, though OnStateChange still runs.
            TDataSetState now = State();
            bool wasActive = oldState != dsInactive, isActive = now != dsInactive;
            for (TDataLink* l : links) {
                if (wasActive != isActive) l->ActiveChanged();
                bool wasEditing = oldState == dsEdit || oldState == dsInsert;
                bool isEditing = now == dsEdit || now == dsInsert;
                if (wasEditing != isEditing) l->EditingChanged();
            }
            if (OnStateChange) OnStateChange(*this);
            break;
        }
        case deFieldChange:
        case deRecordChange:
            for (TDataLink* l : links) l->RecordChanged(field);
            if (OnDataChange) OnDataChange(*this, field);
            break;
        case deDataSetChange:
            for (TDataLink* l : links) l->DataSetChanged();
            if (OnDataChange) OnDataChange(*this, nullptr);
            break;
        case deDataSetScroll:
            for (TDataLink* l : links) l->DataSetScrolled(0);
            if (OnDataChange) OnDataChange(*this, nullptr);
            break;
        case deLayoutChange:
            for (TDataLink* l : links) l->LayoutChanged();
            break;
        case deUpdateRecord:
            for (TDataLink* l : links) l->UpdateData();
            if (OnUpdateData) OnUpdateData(*this);
            break;
        case deCheckBrowseMode:
            for (TDataLink* l : links) l->CheckBrowseMode();
            break;
    }
}
