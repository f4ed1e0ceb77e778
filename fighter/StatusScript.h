// A fighter's behaviour as a table of statuses, read from its status script. Each status names
// the motion that plays while the fighter is in it and a request table: for each request that
// may arrive (a controller's "RQ_" request or an "EX_" event), the status it leads to, how it
// is treated and the gauge bars it costs.
//
// The script is a tab-separated grid, read through the file layer (so also from an archive).
// Rows by their first cell:
//   empty, or "#..."                  ignored
//   INCLUDE  <path>                   that script is read here into the same tables; it starts
//                                     with no current status
//   BeginStatus  <status>  <motion>   the status exists (a later block of the same name replaces
//                                     its motion and adds to its requests) and is current
//   EndStatus                         ignored: the current status stays
//   INSERT  <status>                  once everything is read, the named status's requests that
//                                     the current one lacks are copied into it
//   <request>  <status>  <kind>  <cost>   a request of the current status; a later row for the
//                                     same request replaces it
// Kinds are "REJECT", "POOL", "EXECUTE" and "REALTIME"; any other word reads as REJECT. The cost
// is read as atoi reads it.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class RequestKind : int32_t {
    // Ignored.
    REJECT = 0,
    // Kept in the buffer; executed once a rewrite has made it EXECUTE or REALTIME.
    POOL = 1,
    // Kept in the buffer; executed by the next step.
    EXECUTE = 2,
    // Executed at once.
    REALTIME = 3,
};

struct CRequestRecord {
    CString m_strDestination;
    RequestKind m_Kind = RequestKind::REJECT;
    // Whole gauge bars the request needs.
    int32_t m_nCost = 0;
};

// By request name.
typedef std::map<CString, CRequestRecord> CRequestTable;

struct CStatusRecord {
    CString m_strMotion;
    CRequestTable m_Requests;
};

// By status name.
typedef std::map<CString, CStatusRecord> CStatusTable;
// For each status read, the statuses its block inserts, in file order.
typedef std::map<CString, std::vector<CString>> CInsertionLists;

// Gives the text of the script at a game path; false when there is no such file.
typedef std::function<bool(const CString& path, std::string& text)> StatusScriptSource;

// Reads the file through the game's file layer.
bool ReadGameFile(const CString& path, std::string& text);

// Reads the script at the path, and the scripts it includes, into the tables. Problems go to
// problems as "<file>(<row>): <what>": a script that cannot be opened, an include of a script
// that is being read already (the include is skipped), a request row or "INSERT" outside a
// status block (ignored), a block that names no status, an unknown kind word. False when the
// script at path itself cannot be read.
bool LoadStatusScript(const CString& path, CStatusTable& table, CInsertionLists& insertions,
                      std::vector<CString>& problems,
                      const StatusScriptSource& source = ReadGameFile);

// Copies into each status the requests of the statuses it inserts that it lacks, in passes
// until one copies nothing, so that chains of insertions resolve in any order. A status's own
// requests are never replaced; a name that is no status inserts nothing.
void ResolveInsertions(CStatusTable& table, const CInsertionLists& insertions);

// Reports what the status machine cannot run: no "ST_START", and requests whose destination is
// no status of the table (the status machine ignores them).
void CheckStatusTable(const CStatusTable& table, std::vector<CString>& problems);
