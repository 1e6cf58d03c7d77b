// What reading and writing the data file needs, apart from the connection
// that provides it: the migrations take this, not the whole database layer.

import type { LigneSql } from "../hote/commandes";
import type { ResultatExecution } from "../hote/hote";

export type { ResultatExecution };

// Null, text and numbers only; the host binds every number as REAL, so text
// columns must be given strings.
export type ValeurLiee = string | number | null;

export interface AccesSql {
  select<T = LigneSql>(sql: string, params?: readonly ValeurLiee[]): Promise<T[]>;
  execute(sql: string, params?: readonly ValeurLiee[]): Promise<ResultatExecution>;
}
