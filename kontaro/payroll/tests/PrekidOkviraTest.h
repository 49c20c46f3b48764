#pragma once
// "Pre&kid" pressed on a run frame during its run, as a person presses it: at
// the next round of messages once the stop question has gone (while it is
// answered the flag still stands), checking first that the run shows as going
// (its status shown, its criteria disabled, closing refused).

#include "kontaro/payroll/OkvirObracuna.h"
#include "platform/vcl/VclTesting.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kontaro {

inline void PritisniPrekidUToku(TfmOkvirObracuna* f)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [f] {
            if (f->PrekidKorisnika) return PritisniPrekidUToku(f);
            EXPECT_TRUE(f->UToku());
            EXPECT_TRUE(f->paStatus->Visible());
            EXPECT_FALSE(f->ScrollBox1->Enabled());
            f->Close();  // refused while the run goes
            EXPECT_TRUE(vcltest::Click(f->bbPrekidKorisnika));
        },
        Qt::QueuedConnection);
}

}  // namespace kontaro
