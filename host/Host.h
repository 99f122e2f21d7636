// The stand-in host as a library: runs a tool through the exchange file as
// the host CAD program would, and describes, audits, compares and draws
// exchange files. One unit per job, each with its header:
//
//   ExchangeFile.h  encodings and lines of the exchange file
//   Batch.h         the batch-file grammar (REM # directives, menu sections)
//   Run.h           the runner: run folder, sandbox, processes (process/)
//   Answer.h        an answer applied on top of the input, as the host reads it
//   Audit.h         what the reader ignores or misreads, line by line
//   Describe.h      entities as the host draws them, listings, info
//   Compare.h       two answers entity by entity
//   Draw.h          SVG pictures
//   Json.h          the JSON writer of the reports
//   Cli.h           the command line (Main.cpp is the executable's entry)
#pragma once

#include "host/Answer.h"
#include "host/Audit.h"
#include "host/Batch.h"
#include "host/Cli.h"
#include "host/Compare.h"
#include "host/Describe.h"
#include "host/Draw.h"
#include "host/ExchangeFile.h"
#include "host/Json.h"
#include "host/Run.h"
#include "host/Text.h"
