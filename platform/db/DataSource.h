#pragma once
// Data sources connect a data set to data-aware controls: each control holds
// a TDataLink on a source and hears what happens to the data set.

#include "platform/db/DataSet.h"

#include <functional>
#include <vector>

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const;
    int BufferCount = 1;
    bool Editing() const;
    bool Edit();  // puts the data set into edit state when the source allows; true when editing

    // What the link hears.
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int /*distance*/) {}
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void EditingChanged() {}
    virtual void LayoutChanged() {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};

class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    std::string Name;
    // Free for the program's own marks (a lookup control's list mode, ...).
    long long Tag = 0;
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the source is being destroyed: its controls hear the data set
    // go but should not reload through their change handlers, whose owner may
    // be half torn down.
    bool Destroying() const { return destroying_; }
    bool AutoEdit = true;
    TDataSetState State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }
    void Edit();  // auto-edit request of a control

    std::function<void(TDataSource&, TField*)> OnDataChange;
    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&)> OnUpdateData;

    // Called by the data set.
    void Notify(TDataEvent event, TField* field, TDataSetState oldState);
    const std::vector<TDataLink*>& Links() const { return links_; }

private:
    friend class TDataLink;
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool destroying_ = false;
    std::vector<TDataLink*> links_;
};
