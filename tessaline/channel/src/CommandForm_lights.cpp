// Light-parts linking from the floor-plan program's tables, and the id table that turns its
// floor-plan ids into part indexes.
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_merge.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "channel/PartsrecImports.h"

#include "channel/ChannelState.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "shell/DBG_UTIL.h"

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace tessaline::CommandForm {

namespace {
constexpr int kLightPartsAnswerWait = 10000; // milliseconds
// The queries sent so far: a query's end of waiting is its own, never the next one's.
uint32_t lightPartsQueries = 0;
} // namespace

// Built afresh before the received tables are resolved, since the stored part indexes are a
// snapshot of the model. The top part is passed as root, so its children are visited even if it
// counts as a kept part itself.
void BuildWizardIdTable() {
    Channel().m_WizardIdTable = NWIDTable{};
    CollectNWIDTable(Kxi_GetTopPartsIndex(), Channel().m_WizardIdTable, true);
}

// When the id is unknown part keeps the caller's value, so found must be tested and not part. Of
// several parts with the same id the first one collected wins.
void WizardIdToPartIndex(int32_t id, int32_t& part, bool& found) {
    const int32_t at = Channel().m_WizardIdTable.Find(id);
    found = at >= 0;
    if (found)
        part = Channel().m_WizardIdTable.parts[at];
}

// Each received table has the id of a light part in its header and the ids of the parts linked to
// it as values. The old links of that light are cleared and set anew from the table; lights that
// no table names keep theirs.
void ProcLightParts() {
    DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcLightParts)の開始"));
    relaybus::DataAnalyzer& an = Analyzer();
    int32_t size = 0, kind = 0, r = 0;
    an.GetItemHeader(size, kind, r);
    if (r != 1 || kind != relaybus::kTable) {
        DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcLightParts)の終了"));
        return;
    }
    DBG_UTIL::Trace(QStringLiteral("　ヘッダ取得成功"));
    int32_t tables = 0;
    an.GetTableCount(tables, r);
    if (r != 1) {
        DBG_UTIL::Trace(QStringLiteral("　エラー６：データ取得エラー（テーブル数）"));
        DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcLightParts)の終了"));
        return;
    }
    DBG_UTIL::Trace(QStringLiteral("　データ取得成功 tbl=") + QString::number(tables));
    if (tables >= 1) {
        BuildWizardIdTable();
        for (int32_t t = 0; t < tables; ++t) {
            int32_t id = 0, n = 0;
            an.GetTableHeader(id, n, r);
            if (r != 1) {
                DBG_UTIL::Trace(QStringLiteral("　エラー５：テーブル数不正 tablecnt=") +
                                QString::number(t));
                continue;
            }
            int32_t light = -1;
            bool found = false;
            WizardIdToPartIndex(id, light, found);
            if (!found) {
                DBG_UTIL::Trace(QStringLiteral("　エラー４：ウィザードＩＤ不正"));
                // The values of an unknown light are read and dropped, so that the next
                // GetTableHeader starts at the next table and not in the middle of this one.
                for (int32_t i = 0; i < n; ++i) {
                    int32_t dropped = 0;
                    an.GetTableValue(dropped, r);
                    if (r != 1)
                        break;
                }
                continue;
            }
            Kxi_ClearLightPartsLink(light);
            LIT_MAIN::NameLightAfterParts(-1, light);
            // Decides which way the links are stored below: a part with a light of its own is
            // added to the parts as an effective light, one without gets the parts in its own
            // reference list. Note that the two add calls take their arguments in opposite order.
            const bool ownLight = Kxi_GetPartsLightIndex(light) >= 0;
            if (!ownLight)
                Kxi_ClearLightRefParts(light);
            // Ends the walk over the tables and not just this one; the links made so far are still
            // sorted.
            if (n < 0) {
                DBG_UTIL::Trace(QStringLiteral("　エラー１：データ数不正 num=") + QString::number(n));
                break;
            }
            for (int32_t i = 0; i < n; ++i) {
                int32_t value = 0;
                an.GetTableValue(value, r);
                if (r != 1) {
                    DBG_UTIL::Trace(QStringLiteral("　エラー３：データ不整合 datacnt=") +
                                    QString::number(i));
                    continue;
                }
                int32_t part = -1;
                WizardIdToPartIndex(value, part, found);
                if (!found) {
                    DBG_UTIL::Trace(QStringLiteral("　エラー２：ウィザードＩＤ不正"));
                    continue;
                }
                // A light listed among its own parts must not be linked to itself.
                if (part == light)
                    continue;
                if (ownLight) {
                    Kxi_AddEffectiveLightParts(part, light);
                    // The light takes its name from the first value only. If that one is unknown
                    // or is the light itself, a later part does not step in.
                    if (i == 0)
                        LIT_MAIN::NameLightAfterParts(part, light);
                } else {
                    Kxi_AddLightRefParts(light, part);
                }
            }
        }
        // Sorted once, after the loop, because each link added would upset the order again.
        Kxi_SortPartsLight(0);
        DBG_UTIL::Trace(QStringLiteral("　距離順ソート"));
    }
    DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcLightParts)の終了"));
}

// Asks the floor-plan program for the light table with command 126, which is answered by 127. An
// index of -1 sends the changed parts as a whole, another one sends just that part. Nothing is
// asked while the level shown is not the top part.
void QueryLightPartsTable(int32_t iPartsIdx) {
    if (iPartsIdx < -1 || GetModuleDisabled(kPeerVidivi) || Kxi_GetWizardPartsNumEx(2) == 0 ||
        CurrentSelection().LevelPart != Kxi_GetTopPartsIndex())
        return;
    if (QGuiApplication::instance())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (iPartsIdx == -1) {
        RecordChangedParts(-1, true);
        LIT_MAIN::ClearLightPartsTable();
    } else {
        TRZRecorder_BeginRecord();
        // The record is taken between Begin and End; GetRecordData below then hands over the
        // finished bytes for either branch.
        TRZRecorder_AddPartsInfo(iPartsIdx);
        TRZRecorder_EndRecord();
    }
    MakeCommand(126, 0);
    uint8_t* record = nullptr;
    const int32_t size = TRZRecorder_GetRecordData(record);
    if (size > 0 && record)
        MakePartsrec(record, size);
    // Released after MakePartsrec has used it, and tested apart from the size, so that an empty
    // record is given back too.
    if (record)
        TRZRecorder_ReleaseRecordData(record);
    // Set before the send, so an answer that comes at once already finds the channel waiting for
    // 127.
    Channel().m_WaitCommand = 127;
    Channel().m_CmdType = 126;
    bool sent = false;
    SendBuiltCommand(kPeerVidivi, 126, sent);
    // The form blocks the user's input, unseen, until the answer ends the request, the
    // hourglass showing that the program is busy; an answer that never comes must not keep the
    // program blocked for good.
    if (sent) {
        // The timer holds the number of its own query. If query 1 is answered and query 2 goes out
        // nine seconds later, the first timer fires one second into the second wait, sees 1
        // against 2 and does nothing. The test of m_CmdType covers an answered query that no newer
        // one followed.
        const uint32_t query = ++lightPartsQueries;
        QTimer::singleShot(kLightPartsAnswerWait, [query] {
            if (query == lightPartsQueries && Channel().m_CmdType == 126) {
                DBG_UTIL::Trace(QStringLiteral("光源パーツテーブルの応答なし"));
                SetIdle();
            }
        });
        ShowCommandFrmUnseen();
    }
    // Override cursors are stacked, so the one set above needs exactly one restore, under the same
    // test for a running application.
    if (QGuiApplication::instance())
        QGuiApplication::restoreOverrideCursor();
    Channel().g_MainBusy = 0;
}

} // namespace tessaline::CommandForm
