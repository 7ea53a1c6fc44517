Sample General Ledger
*
