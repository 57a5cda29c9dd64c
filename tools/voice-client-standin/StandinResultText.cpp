/*
 * Turns a result code into the fixed English text that describes it.
 */
#include "StandinRecords.h"

const char* StandinResultText(int32_t result)
{
    switch (result) {
    case StandinOk: return "ok";
    case StandinScriptedFailure: return "scripted failure";
    case StandinBadUrl: return "malformed connect URL";
    case StandinUnknownServer: return "server not accepted";
    case StandinLoginRefused: return "login refused";
    case StandinNotConnected: return "not connected";
    case StandinNoSuchChannel: return "no such channel";
    case StandinWrongPassword: return "wrong channel password";
    case StandinBadArgument: return "bad argument";
    // Reached by numbers outside the enum, which a scripted result can produce, such as "result
    // tsrConnect 42".
    default: return "unknown result";
    }
}
