/*
 * Sends a value and two points to the floor-plan peer as command 138, and separately reads tables
 * of furniture ids into the channel state, keeping those that have a part in the model. The reader
 * empties the old result, rebuilds the id table, walks the received tables and then raises
 * FurnitureCheckFinished, after which the lists can be fetched with GetFurnitureCheckResult. The
 * two result lists run in parallel, and m_FurnitureCount, not their length, says how many entries
 * are valid.
 */
#include "channel/CommandForm_furniture.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_requests.h"

#include "channel/ChannelState.h"
#include "shell/DBG_UTIL.h"

#include <relaybus/relaybus.h>

#include <algorithm>
#include <cstring>

namespace tessaline::CommandForm {

bool SendPointPairCommand(int32_t value, const QW_UTIL::Vector3D& first,
                          const QW_UTIL::Vector3D& second) {
    // A masked floor plan takes the send as done without an answer ever coming: the drop would
    // wait its whole time-out, and the channel for a 139 that never arrives.
    if (GetModuleDisabled(kPeerVidivi))
        return false;
    relaybus::DataAnalyzer& an = Analyzer();
    // MakeCommand and MakeCommon write through the same Analyzer(), so leftovers of an earlier
    // build are cleared before the command goes in.
    an.ClearSendData();
    MakeCommand(138, 0);
    MakeCommon(static_cast<double>(value));
    int32_t ok = 0;
    an.AddPoint(first.x, first.y, first.z, ok);
    // The second point is added only once the first was accepted, so ok is 1 at the send only if
    // both went in. Otherwise nothing is sent and the answer is false.
    if (ok == 1)
        an.AddPoint(second.x, second.y, second.z, ok);
    bool sent = false;
    if (ok == 1) {
        SendBuiltCommand(kPeerVidivi, 138, sent);
        if (sent) {
            Channel().m_CmdType = 138;
            Channel().m_WaitCommand = 139;
        }
    }
    an.ClearSendData();
    return sent;
}

// The caller sizes both vectors beforehand; they are filled up to their own length and never
// grown. With five results and vectors of three, three entries are copied and 3 is returned. The
// return counts the part indexes copied, so vectors of equal length keep it true for the ids too.
int32_t GetFurnitureCheckResult(std::vector<int32_t>& nFurnitureNWID,
                                std::vector<int32_t>& nFurniturePIDX) {
    const auto ids =
        std::min<std::size_t>(nFurnitureNWID.size(), std::size_t(Channel().m_FurnitureCount));
    const auto parts =
        std::min<std::size_t>(nFurniturePIDX.size(), std::size_t(Channel().m_FurnitureCount));
    std::copy_n(Channel().m_FurnitureNWID.begin(), ids, nFurnitureNWID.begin());
    std::copy_n(Channel().m_FurniturePIDX.begin(), parts, nFurniturePIDX.begin());
    return static_cast<int32_t>(parts);
}

void ClearFurnitureCheckResult() {
    Channel().m_FurnitureCount = 0;
    Channel().m_FurnitureNWID.assign(1, 0);
}

void ProcFurnitureCheck() {
    DBG_UTIL::Trace(QStringLiteral("　ProcFurnitureCheckの開始"));
    ClearFurnitureCheckResult();
    relaybus::DataAnalyzer& an = Analyzer();
    int32_t size = 0, kind = 0, r = 0, tables = 0;
    an.GetItemHeader(size, kind, r);
    if (r == 1 && kind == relaybus::kTable) {
        DBG_UTIL::Trace(QStringLiteral("　ヘッダ取得成功"));
        BuildWizardIdTable();
        an.GetTableCount(tables, r);
    }
    if (r == 1 && tables > 0) {
        DBG_UTIL::Trace(QStringLiteral("　データ取得成功 貼付け拡張対象の部屋数=") +
                        QString::number(tables));
        std::size_t read = 0;
        for (int32_t t = 0; t < tables; ++t) {
            int32_t room = 0, entries = 0;
            an.GetTableHeader(room, entries, r);
            if (r != 1)
                break;
            if (entries < 0) {
                DBG_UTIL::Trace(QStringLiteral("　エラー１：データ数不正 num=") +
                                QString::number(entries));
                break;
            }
            // The lists grow by the announced number of entries, while the count below rises only
            // for ids that have a part. Tables of 3 and 2 entries give 3 and then 5 slots; with
            // one unknown id the count ends at 4, so the index stays within the lists.
            read += std::size_t(entries);
            if (Channel().m_FurnitureNWID.size() < read)
                Channel().m_FurnitureNWID.resize(read, 0);
            if (Channel().m_FurniturePIDX.size() < read)
                Channel().m_FurniturePIDX.resize(read, 0);
            DBG_UTIL::Trace(QStringLiteral("　部屋NWID=") + QString::number(room) +
                            QStringLiteral("　所属する建具数=") + QString::number(entries));
            for (int32_t e = 0; e < entries; ++e) {
                int32_t id = 0;
                an.GetTableValue(id, r);
                if (r != 1)
                    break;
                int32_t part = -1;
                bool found = false;
                WizardIdToPartIndex(id, part, found);
                if (!found) {
                    DBG_UTIL::Trace(QStringLiteral("　　建具NWID=") + QString::number(id) +
                                    QStringLiteral(" に対応するPartsIndexがない"));
                    continue;
                }
                Channel().m_FurnitureNWID[std::size_t(Channel().m_FurnitureCount)] = id;
                Channel().m_FurniturePIDX[std::size_t(Channel().m_FurnitureCount)] = part;
                ++Channel().m_FurnitureCount;
                DBG_UTIL::Trace(QStringLiteral("　　建具NWID=") + QString::number(id) +
                                QStringLiteral(" PIDX=") + QString::number(part));
            }
        }
    }
    DBG_UTIL::Trace(QStringLiteral("　ProcFurnitureCheckの終了"));
    // Raised on failed or empty input as well, then with the count 0 set at the start.
    Object().FurnitureCheckFinished.Raise(Channel().m_FurnitureCount);
}

} // namespace tessaline::CommandForm
