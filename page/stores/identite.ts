// The fixed local identity of this single-user edition: every contract and preference belongs to
// the user "local", whose role is "admin". Both hold for the whole life of the page; the role is not
// consulted anywhere. The user id is passed first to every contracts and preferences operation,
// stored as `user_id` in each contract record, and names the workspace-list key.
//
// API (stable): USER_ID, ROLE

export const USER_ID = 'local'
export const ROLE = 'admin'
