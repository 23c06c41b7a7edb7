import { defineStore } from 'pinia'
import { ref } from 'vue'

// The one confirmation dialog of the page, asked through this store.

export interface ChoixConfirm {
  cle: string
  label: string
  description?: string
}

export interface QuestionConfirm {
  titre?: string
  message?: string
  confirmer?: string
  annuler?: string
  danger?: boolean
  choix?: ChoixConfirm[]
  confirmerCle?: string
}

export interface OptionsConfirm {
  titre: string
  message: string
  confirmer: string
  annuler: string
  danger: boolean
  choix: ChoixConfirm[]
  confirmerCle?: string
}

export interface EtatConfirm {
  ouvert: boolean
  opts: OptionsConfirm
}

export type ReponseConfirm = string | boolean

export const CLE_PRINCIPALE = 'confirmer'

function completerOptions(question: QuestionConfirm | string): OptionsConfirm {
  const q: QuestionConfirm = typeof question === 'string' ? { message: question } : question
  return {
    titre: q.titre ?? 'Confirmation',
    message: q.message ?? '',
    confirmer: q.confirmer ?? 'Confirmer',
    annuler: q.annuler ?? 'Annuler',
    danger: q.danger ?? false,
    choix: q.choix ?? [],
    confirmerCle: q.confirmerCle,
  }
}

// The answer given by the confirming button of a question.
export function reponsePrincipale(opts: OptionsConfirm): ReponseConfirm {
  if (opts.confirmerCle !== undefined) return opts.confirmerCle
  if (opts.choix.length > 0) return CLE_PRINCIPALE
  return true
}

export const useConfirmStore = defineStore('solvik-confirm', () => {
  const etat = ref<EtatConfirm | null>(null)
  let enAttente: ((reponse: ReponseConfirm) => void) | null = null

  function repondre(reponse: ReponseConfirm): void {
    const regler = enAttente
    enAttente = null
    if (etat.value) etat.value = { ...etat.value, ouvert: false }
    regler?.(reponse)
  }

  // Only one question is ever open: a pending one is settled as cancelled.
  function poser(question: QuestionConfirm | string): Promise<ReponseConfirm> {
    if (enAttente) repondre(false)
    etat.value = { ouvert: true, opts: completerOptions(question) }
    return new Promise((resolve) => {
      enAttente = resolve
    })
  }

  async function demander(question: QuestionConfirm | string): Promise<boolean> {
    return (await poser(question)) !== false
  }

  async function demanderChoix(question: QuestionConfirm | string): Promise<string | null> {
    const reponse = await poser(question)
    if (reponse === false) return null
    if (reponse === true) return CLE_PRINCIPALE
    return reponse
  }

  return { etat, demander, demanderChoix, repondre, CLE_PRINCIPALE }
})
