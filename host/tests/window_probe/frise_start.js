// Run at document start: a new case holding a history on two plates and periods without plate
// (three strips), effective date 01/01/2024, and the embedded face chosen as the application font.
localStorage.setItem('solvik_police', 'jakarta')
localStorage.setItem(
  'solvik_ws_local',
  JSON.stringify({
    counter: 1,
    activeId: 'ws_1',
    workspaces: [
      {
        id: 'ws_1',
        label: 'Nouveau',
        ref: '',
        dateEffet: new Date(2024, 0, 1).toISOString(),
        motoMode: false,
        modeAN: false,
        lastActivated: Date.now(),
        localData: {
          periodes: [
            { type: 'auto', debut: '01/01/2020', fin: '31/12/2021', indicatif: 'AXA', echeance: '01/01', immat: 'AB-123-CD' },
            { type: 'auto', debut: '01/01/2022', fin: '30/06/2022', indicatif: 'MAAF', echeance: '01/01', immat: 'EF-456-GH' },
            { type: 'auto', debut: '15/09/2022', fin: '01/01/2024', indicatif: 'Allianz', echeance: '15/09', immat: '' },
          ],
          corrections: { sinistres_saisis: [{ type: 'Matériel', date: '12/03/2021', resp: '50%' }] },
        },
      },
    ],
  }),
)
