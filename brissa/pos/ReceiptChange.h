#pragma once
// One change of the sale screen's current receipt (a line added, counted,
// changed or deleted, and the head's amounts after it) written as one
// transaction of the local database: a failed write, a full disk or a
// program ended half-way leaves all of the change or none of it.

class TDatabase;

namespace brissa {

class TDudeForm;

class PromjenaRacuna {
public:
    // Begins the transaction; inside a change already begun it joins that one.
    explicit PromjenaRacuna(TDudeForm& forma);
    // Not confirmed: everything written since the beginning is undone and the
    // screen shows the receipt as it is stored.
    ~PromjenaRacuna();
    PromjenaRacuna(const PromjenaRacuna&) = delete;
    PromjenaRacuna& operator=(const PromjenaRacuna&) = delete;

    // Commits; a commit that the disk refuses is told to the cashier and undone.
    bool Potvrdi();

private:
    void Ponisti();

    TDudeForm& forma_;
    TDatabase* baza_ = nullptr;  // null when joined: the outer change commits
    bool gotovo_ = false;
};

}  // namespace brissa
