#pragma once
// The register of the cash register's users (USERS.DB): their codes, names,
// passwords and whether they are authorised (the closings, the reviews,
// correcting any receipt). A password typed is asked again before it is
// taken, and stored as its digest when the record is posted.

#include "brissa/pos/CodeListForm.h"

class TDBCheckBox;

namespace brissa {

class TDBKeyField;
class TDBVar;

class TfUser : public TSifarnikForma {
public:
    explicit TfUser(TComponent* owner);
    TMyTable* tUsers;
    TMyDBGrid* gUsers;
    TDBKeyField* eSifra;
    TDBVar* eUserName;
    TDBVar* ePassword;
    TDBCheckBox* xVlasnik;

    void FormShow(TObject* Sender);
    void bNoviClick(TObject* Sender);
    void ePasswordExitChanged(TObject* Sender);
    void tUsersNewRecord(TDataSet& DataSet);
    void tUsersBeforePost(TDataSet& DataSet);
};

extern TfUser* fUser;

// Opens the users' register beside the caller; once an authorised user
// exists, only after an authorised login.
void PrikaziKorisnike(TForm* caller);

}  // namespace brissa
